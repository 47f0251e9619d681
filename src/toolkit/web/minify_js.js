// Writes a script of the site without its comments and needless white space:
//
//     node minify_js.js INPUT OUTPUT
//
// The script is parsed by acorn (Debian's node-acorn, the parser Emscripten's
// own JavaScript optimiser uses) and printed again, on one line, by the
// printer Emscripten bundles (terser's), which renames nothing and changes no
// expression. The printed script is parsed again and must give the same
// syntax tree as INPUT, node for node (only the places in the text, a
// literal's spelling and the short form of a property aside); otherwise
// nothing is written and the build stops, naming the first difference: what
// ships is the script as written, only shorter.
'use strict';

const fs = require('fs');
const acorn = require('/usr/share/nodejs/acorn');
const terser = require('/usr/share/emscripten/third_party/terser');

const PARSE = { ecmaVersion: 'latest', sourceType: 'script', allowHashBang: true };

// A node as it matters to the program: where it stands in the text, how a
// literal was spelled ('a' or "a", 0.5 or .5, a template's line break or
// `\n`) and whether a property was written `{ kind }` or `{ kind: kind }`
// are left out. A tagged template's raw text is not: its tag sees it.
const IGNORED = new Set(['start', 'end', 'loc', 'range', 'raw', 'shorthand']);

function differences(a, b, path) {
    if (a === b) return null;
    if (typeof a !== 'object' || typeof b !== 'object' || a === null || b === null) {
        if (typeof a === 'number' && typeof b === 'number' && Number.isNaN(a) && Number.isNaN(b)) return null;
        return `${path}: ${JSON.stringify(a)} became ${JSON.stringify(b)}`;
    }
    if (a instanceof RegExp || b instanceof RegExp) {
        return String(a) === String(b) ? null : `${path}: ${a} became ${b}`;
    }
    if (Array.isArray(a) !== Array.isArray(b)) return `${path}: the kind of node changed`;
    if (a.type === 'TaggedTemplateExpression' && b.type === 'TaggedTemplateExpression') {
        const raw = node => JSON.stringify(node.quasi.quasis.map(quasi => quasi.value.raw));
        if (raw(a) !== raw(b)) return `${path}.quasi: the raw text ${raw(a)} became ${raw(b)}`;
    }
    const keys = new Set([...Object.keys(a), ...Object.keys(b)].filter(key => !IGNORED.has(key)));
    for (const key of keys) {
        const found = differences(a[key], b[key], `${path}.${key}`);
        if (found !== null) return found;
    }
    return null;
}

// The script printed shorter, and the first difference between its tree and
// the source's (null: none).
function minify(source) {
    const tree = acorn.parse(source, PARSE);
    const printed = terser.AST_Node.from_mozilla_ast(tree).print_to_string({
        beautify: false,
        comments: false,
        keep_quoted_props: true,
        semicolons: true,
    }) + '\n';
    return { printed, difference: differences(tree, acorn.parse(printed, PARSE), 'Program') };
}

function main() {
    const [input, output] = process.argv.slice(2);
    if (!input || !output) {
        process.stderr.write('usage: node minify_js.js INPUT OUTPUT\n');
        return 2;
    }
    let printed, difference;
    try {
        ({ printed, difference } = minify(fs.readFileSync(input, 'utf8')));
    } catch (error) {
        // A syntax error in INPUT, or syntax the printer does not know (it
        // is older than the parser: class fields, `?.`), or printed so that
        // it no longer parses.
        process.stderr.write(`minify_js.js: ${input} cannot be printed shorter: ${error.name}: ${error.message}\n`);
        return 1;
    }
    if (difference !== null) {
        process.stderr.write(`minify_js.js: ${input} printed shorter is not the same script (${difference})\n`);
        return 1;
    }
    fs.writeFileSync(output, printed);
    return 0;
}

module.exports = { minify, differences, PARSE };
if (require.main === module) process.exitCode = main();

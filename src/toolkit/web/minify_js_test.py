#!/usr/bin/python3
"""minify_js.js, the build step that ships the site's scripts without their
comments: what it writes runs as the source does, has no comment left, and
its check of the printed tree refuses a script that means something else
while letting through what is only spelled otherwise.

Usage: minify_js_test.py MINIFY_JS PAGE_JS"""
import json
import os
import subprocess
import sys
import tempfile
import unittest

MINIFY = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
PAGE = sys.argv[2] if len(sys.argv) > 2 else ""
NODE = "/usr/bin/node"

# Scripts whose value (the last expression's, given as JSON) a careless
# printer gets wrong: the line breaks that end a statement, a slash that is
# division or a regular expression, signs side by side, `in` inside a for's
# head, a template's raw text, the strict mode's directive, comment markers
# and markup inside strings, and newer syntax.
CASES = {
    "a return and its value on two lines": "[(function () { return\n42; })(), 1]",
    "a line that goes on with a parenthesis": "let a = 1\nlet b = a\n;(function () { b = 2 })()\n;[a, b]",
    "division and a regular expression": "let x = 8, g = 2, i = 1; [x / g / i, /=+/g.test('a=b'), x /g/ i]",
    "signs side by side": "let a = 3, b = 2; [a - -b, a + +b, a - --b, a+ ++b, (-2) ** 2]",
    "in inside a for's head": "const o = { x: 1 }; let n = 0; for (let i = ('x' in o) ? 1 : 0; i < 3; i++) n += i; n",
    "a template's raw text and a tag": "[String.raw`a\\nb${1 + 1}\\u0041`, `line\none`, `${'}'}`]",
    "the strict mode": "'use strict';\n(function () { return this === undefined; })()",
    "comment markers in strings": "['// not a comment', '/* nor this */', '</script><b>x</b>', \"it's\"]",
    "numbers spelled otherwise": "[0x10, 1e21, .5, 0.1 + 0.2, 1_000, 2 ** -1074, -0 === 0, 1 / -0]",
    "newer syntax": ("class A { constructor() { this.n = 1; } get twice() { return 2 * this.n; } }\n"
                     "const o = { a: { b: null } }; const { a: { c = 5 } = {} } = o; let z = 0; z ||= 3;\n"
                     "[new A().twice, o.x ?? 'none', c, z, [...'ab'], ((x, ...r) => r.length)(1, 2, 3)]"),
    "labels, new without arguments, sequences": ("let n = 0; outer: for (const i of [1, 2, 3]) { for (;;) { n += i;"
                                                 " if (i === 2) break outer; continue outer; } }\n"
                                                 "[n, new Date(0).getTime(), (1, 2), typeof new Map]"),
    "names in other scripts": "const д = 'Полусумматор'; const $_ = д.length; [д, $_, '\\u{1F600}'.length]",
}

EVALUATE = """
const vm = require('vm');
const source = require('fs').readFileSync(process.argv[1], 'utf8');
process.stdout.write(JSON.stringify(vm.runInNewContext(source, {})));
"""

COMMENTS = """
const acorn = require('/usr/share/nodejs/acorn');
const comments = [];
acorn.parse(require('fs').readFileSync(process.argv[1], 'utf8'),
            { ecmaVersion: 'latest', onComment: comments });
process.stdout.write(String(comments.length));
"""

# The first difference the check finds between two scripts, or null.
DIFFERENCE = """
const { differences, PARSE } = require(process.argv[1]);
const acorn = require('/usr/share/nodejs/acorn');
const [a, b] = JSON.parse(process.argv[2]).map(source => acorn.parse(source, PARSE));
process.stdout.write(JSON.stringify(differences(a, b, 'Program')));
"""


def node(script, *arguments):
    return subprocess.run([NODE, "-e", script, *arguments], check=True, capture_output=True, text=True).stdout


def minified(source):
    """(exit code, printed script, messages) of minify_js.js on `source`."""
    with tempfile.TemporaryDirectory(prefix="minify-js-") as folder:
        given, written = os.path.join(folder, "in.js"), os.path.join(folder, "out.js")
        with open(given, "w", encoding="utf-8") as file:
            file.write(source)
        done = subprocess.run([NODE, MINIFY, given, written], capture_output=True, text=True)
        printed = None
        if os.path.exists(written):
            with open(written, encoding="utf-8") as file:
                printed = file.read()
        return done.returncode, printed, done.stderr


def evaluated(source):
    with tempfile.NamedTemporaryFile("w", suffix=".js", encoding="utf-8") as file:
        file.write(source)
        file.flush()
        return json.loads(node(EVALUATE, file.name))


def comments_in(source):
    with tempfile.NamedTemporaryFile("w", suffix=".js", encoding="utf-8") as file:
        file.write(source)
        file.flush()
        return int(node(COMMENTS, file.name))


class Minify(unittest.TestCase):
    def test_a_script_printed_shorter_gives_the_same_value_without_comments(self):
        for name, body in CASES.items():
            with self.subTest(name):
                source = f"// {name}\n/* a block\n   comment */\n{body}\n"
                code, printed, messages = minified(source)
                self.assertEqual(code, 0, messages)
                self.assertEqual(evaluated(printed), evaluated(source), printed)
                self.assertEqual(comments_in(printed), 0, printed)
                self.assertLess(len(printed), len(source))

    def test_the_page_script_loses_every_comment_and_most_of_its_size(self):
        with open(PAGE, encoding="utf-8") as file:
            source = file.read()
        self.assertGreater(comments_in(source), 0)
        code, printed, messages = minified(source)
        self.assertEqual(code, 0, messages)
        self.assertEqual(comments_in(printed), 0)
        self.assertLess(len(printed), 0.7 * len(source))
        # What the page's callers reach stays, under its own name.
        for name in ("ToolkitPage", "data-prerendered"):
            self.assertIn(name, printed)

    def test_the_check_tells_a_changed_script_from_one_spelled_otherwise(self):
        changed = {
            "a tagged template's raw text": ("String.raw`\\n`", "String.raw`\n`"),
            "the strict mode's directive": ("'use strict'; f()", "('use strict'); f()"),
            "an operand": ("(a, b) => a - b", "(a, b) => b - a"),
            "a regular expression's flags": ("/a/g.test(s)", "/a/.test(s)"),
            "a method for a function": ("({ f() { return 1; } })", "({ f: function () { return 1; } })"),
            "a statement dropped": ("a(); b();", "a();"),
        }
        for name, pair in changed.items():
            with self.subTest(changed=name):
                self.assertIsNotNone(json.loads(node(DIFFERENCE, MINIFY, json.dumps(pair))))
        spelled = {
            "quotes": ("f('a')", 'f("a")'),
            "a number": ("f(0.5, 16)", "f(.5, 0x10)"),
            "a shorthand property": ("({ kind })", "({ kind: kind })"),
            "new without arguments": ("new A()", "new A"),
            "white space and semicolons": ("a()\nb()", "a();b();"),
            "a template's line break": ("`a\nb`", "`a\\nb`"),
        }
        for name, pair in spelled.items():
            with self.subTest(spelled=name):
                self.assertIsNone(json.loads(node(DIFFERENCE, MINIFY, json.dumps(pair))))

    def test_what_cannot_be_printed_shorter_stops_the_build_and_nothing_is_written(self):
        # A syntax error, and syntax newer than the printer (class fields,
        # optional chaining), which must not slip through half printed.
        for source in ("const a = ;\n", "class A { static s = 2; }\n", "const o = {}; o.a?.b;\n"):
            with self.subTest(source):
                code, printed, messages = minified(source)
                self.assertEqual(code, 1)
                self.assertIsNone(printed)
                self.assertIn("cannot be printed shorter", messages)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])

// Part of the page script (page.js), which the build assembles from the
// parts of this folder in the order CMakeLists.txt lists them, inside one
// function, after the numbers it shares with the program (numbers.json:
// EVENT_*, CONTROL_*); every part sees the names of the others.
// The DOM side of the toolkit's web back end: the elements of the windows,
// controls and error box, the keyboard as on the desktop, the page's colour
// scheme, and the queue of events for the program's event loop (bridge.cpp
// is the only caller of ToolkitPage). Listeners never call into the
// program: they post an event, which the program's loop takes when it waits.
// Every text is set as text (textContent, value), never as markup.
//
// This part: the records of the elements, the event queue, the helpers
// every part uses, the windows' fit to the screen and the colour scheme.

    const root = document.documentElement;
    const decoder = new TextDecoder('utf-8');  // what is not UTF-8 becomes U+FFFD
    const encoder = new TextEncoder();

    // Elements by their handle; each record knows its element, its window
    // and its handle (record.handle, once the program has made or adopted it).
    const records = new Map();
    let nextHandle = 1;
    // Every window's record, also those written into the page and not yet adopted.
    const windows = [];

    // The event queue, and the program's loop waiting for it. An event is
    // for a record (null: for the whole page), so that one posted to an
    // element written into the page before the program started waits for
    // the program to adopt it, and is delivered then, once.
    const queue = [];
    let wakeLoop = null;

    function post(kind, record) {
        queue.push({ kind, record });
        if (wakeLoop !== null) {
            const wake = wakeLoop;
            wakeLoop = null;
            wake();
        }
    }

    function element(tag, attributes) {
        const made = document.createElement(tag);
        for (const [name, value] of Object.entries(attributes || {})) made.setAttribute(name, value);
        return made;
    }

    function add(record) {
        const handle = nextHandle++;
        record.handle = handle;
        records.set(handle, record);
        return handle;
    }

    // Tab as WebKitGTK reports Shift+Tab from X too (key "Unidentified",
    // code "Tab").
    function isTab(event) {
        return event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
    }

    // Inside another site's page (an iframe): there the keyboard must be
    // able to leave the program for the page's own controls, and the
    // program takes the focus only when the student comes to it (a click,
    // or Tab into the frame), never at its start.
    const embedded = window.parent !== window;

    function css(colour) {
        return 'rgb(' + ((colour >> 16) & 255) + ' ' + ((colour >> 8) & 255) + ' ' + (colour & 255) + ')';
    }

    function modifiers(event) {
        return event.altKey || event.ctrlKey || event.metaKey;
    }

    // Gives the focus as the keyboard does: an edit then selects its text
    // when its rule says so (setEditFocusSelection).
    function focusByKeyboard(target) {
        target.focus();
        if (target instanceof HTMLInputElement && target.selectOnFocus.otherwise) target.select();
    }

    // Where the windows stand; each in a slot that takes its scaled size.
    function desktop() {
        return document.getElementById('Desktop');
    }

    // On a narrow screen (a phone) a window scales down as a whole, so that
    // nothing is cut off and the page never scrolls sideways.
    function fitWindows() {
        const room = document.documentElement.clientWidth - 2 * 8;
        for (const record of windows) {
            if (record.frame.hidden) continue;
            const width = record.frame.offsetWidth;
            const height = record.frame.offsetHeight;
            const scale = Math.min(1, room / width);
            record.frame.style.transform = scale < 1 ? 'scale(' + scale + ')' : '';
            record.slot.style.width = Math.floor(width * scale) + 'px';
            record.slot.style.height = Math.ceil(height * scale) + 'px';
        }
    }

    // The colours the program draws labels with follow the page's scheme:
    // light, dark or forced (high contrast). A probe resolves the scheme's
    // colour properties (page.css) to sRGB.
    let probe = null;
    function resolve(property) {
        if (probe === null) {
            probe = element('span', { class: 'colour-probe', 'aria-hidden': 'true' });
            document.body.append(probe);
        }
        probe.style.color = 'var(' + property + ')';
        const parts = getComputedStyle(probe).color.match(/[\d.]+/g) || ['0', '0', '0'];
        return (Number(parts[0]) << 16) | (Number(parts[1]) << 8) | Number(parts[2]);
    }

    // Resolved once for each scheme: a change of scheme resolves them again.
    let scheme = null;
    function schemeColors() {
        if (scheme === null) {
            scheme = { face: resolve('--face'), windowText: resolve('--window-text'),
                       highlightText: resolve('--highlight-text') };
        }
        return scheme;
    }

    const schemeQueries = ['(prefers-color-scheme: dark)', '(forced-colors: active)'].map(query => matchMedia(query));
    function schemeChanged() {
        scheme = null;
        post(EVENT_SCHEME_CHANGED, null);
    }

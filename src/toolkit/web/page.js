// The DOM side of the toolkit's web back end: the elements of the windows,
// controls and error box, the keyboard as on the desktop, the page's colour
// scheme, and the queue of events for the program's event loop (bridge.cpp
// is the only caller of ToolkitPage). Listeners never call into the
// program: they post an event, which the program's loop takes when it waits.
// Every text is set as text (textContent, value), never as markup.
'use strict';

(function () {
    // The events the program's loop takes (bridge.h: js::EventKind).
    const EVENT_CLICK = 1;
    const EVENT_CLOSE = 2;
    const EVENT_SCHEME_CHANGED = 3;
    // A focused button's keys, for the layer's rule (button_keys.h).
    const EVENT_ENTER_DOWN = 4;
    const EVENT_ENTER_DOWN_MODIFIED = 5;
    const EVENT_ENTER_UP = 6;
    const EVENT_SPACE_DOWN = 7;
    const EVENT_SPACE_DOWN_MODIFIED = 8;
    const EVENT_SPACE_UP = 9;
    const EVENT_KEY_REPEAT = 10;
    const EVENT_BUTTON_BLUR = 11;
    // The text's metrics changed: the fonts, the text size or spacing.
    const EVENT_TEXT_METRICS_CHANGED = 12;
    // The controls the program creates (bridge.cpp: ControlKind).
    const CONTROL_EDIT = 1;
    const CONTROL_LABEL = 2;
    const CONTROL_BUTTON = 3;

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

    // Measures as the controls are really drawn: each text in an element of
    // the control's own kind and classes (page.css) on a hidden layer in the
    // windows' font, so that the reader's settings count as they do on the
    // screen (a minimum font size, letter and word spacing, line height),
    // read with getBoundingClientRect and rounded up. Reading a size lays
    // the page out, so sizes are kept by text until the text's metrics
    // change (textMetricsChanged), and what is missing is measured together
    // with every caption the windows show now: the program's start, which
    // asks for all of them in turn, costs one layout.
    const MEASURED_KINDS = { label: 'span', button: 'button', edit: 'input' };
    const measured = new Map();  // kind + '\n' + text: its size
    let measuring = null;

    function measuredKey(kind, text) {
        return kind + '\n' + text;
    }

    // A line with a blank and a glyph below the baseline: its size changes
    // with the font, the size, the line height and the letter and word spacing.
    const SAMPLE = 'Xg Иy';
    // An edit is measured with a line of its own: its height is the field's, whatever it holds.
    const EDIT_SAMPLE = 'Xg';

    // The layer, and on it a sample line that is watched for a change of
    // size; a font that arrives may change any text.
    function measuringLayer() {
        if (measuring !== null) return measuring;
        const layer = element('div', { class: 'window-font measuring', 'aria-hidden': 'true' });
        const client = element('div', { class: 'client' });
        const sample = element('span', { class: 'label' });
        sample.textContent = SAMPLE;
        client.append(sample);
        layer.append(client);
        document.body.append(layer);
        measuring = { client, sample, sampleSize: null, context: document.createElement('canvas').getContext('2d'),
                      watcher: null };
        if (typeof ResizeObserver === 'function') {
            measuring.watcher = new ResizeObserver(sampleResized);
            measuring.watcher.observe(sample);
        }
        if (document.fonts) document.fonts.addEventListener('loadingdone', textMetricsChanged);
        return measuring;
    }

    function sampleSize() {
        const rect = measuring.sample.getBoundingClientRect();
        return rect.width + ' ' + rect.height;
    }

    function sampleResized() {
        if (measuring.sampleSize === null || sampleSize() === measuring.sampleSize) return;
        textMetricsChanged();
    }

    // The reader's text settings, or the fonts, changed: every size is
    // measured again, and the program lays its windows out again
    // (TForm::TextMetricsChanged); a title bar that follows its text may
    // have grown or shrunk meanwhile.
    function textMetricsChanged() {
        measured.clear();
        if (measuring !== null) measuring.sampleSize = null;
        fitWindows();
        post(EVENT_TEXT_METRICS_CHANGED, null);
    }

    // The ink of a text in the element's font beyond its advance, from the
    // canvas (which draws without the spacing): on the right beyond the last
    // glyph's advance, on the left before the first glyph. The engines give
    // the ink's left edge in whole pixels rounded outwards, so a pixel of it
    // is rounding: a glyph's side bearing of a hundredth of a pixel (DejaVu
    // Sans's "T") is no overhang.
    function overhang(context, text) {
        const metrics = context.measureText(text);
        return { left: Math.max(0, Math.ceil(metrics.actualBoundingBoxLeft) - 1),
                 right: Math.max(0, metrics.actualBoundingBoxRight - metrics.width) };
    }

    // Measures the texts (kind and text) not measured yet, with every
    // caption in the windows, in one layout.
    function measureMissing(wanted) {
        const layer = measuringLayer();
        const missing = new Map();
        const want = (kind, text) => {
            const key = measuredKey(kind, text);
            if (!measured.has(key) && !missing.has(key)) missing.set(key, { kind, text });
        };
        for (const [kind, text] of wanted) want(kind, text);
        for (const record of windows) {
            for (const shown of record.client.children) {
                if (shown.classList.contains('label')) want('label', shown.textContent);
                else if (shown.classList.contains('button')) want('button', shown.textContent);
                else if (shown.classList.contains('edit')) want('edit', EDIT_SAMPLE);
            }
        }
        const made = [];
        for (const item of missing.values()) {
            const attributes = { class: item.kind, tabindex: '-1' };
            if (item.kind === 'button') attributes.type = 'button';
            if (item.kind === 'edit') Object.assign(attributes, { type: 'text', disabled: '' });
            const probe = element(MEASURED_KINDS[item.kind], attributes);
            if (item.kind === 'edit') probe.value = item.text; else probe.textContent = item.text;
            made.push(probe);
        }
        layer.client.append(...made);
        // One layout: every size is read before anything is written.
        const sizes = made.map(probe => probe.getBoundingClientRect());
        if (layer.sampleSize === null) layer.sampleSize = sampleSize();
        const style = getComputedStyle(layer.sample);
        layer.context.font = style.fontStyle + ' ' + style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
        let index = 0;
        for (const [key, item] of missing) {
            const rect = sizes[index++];
            const size = { width: Math.ceil(rect.width), height: Math.ceil(rect.height), inset: 0 };
            if (item.kind === 'label') {
                const ink = overhang(layer.context, item.text);
                size.inset = ink.left;
                size.width = Math.ceil(rect.width + ink.left + ink.right);
            }
            measured.set(key, size);
        }
        for (const probe of made) probe.remove();
        insetLabels();
    }

    function measure(kind, text) {
        const key = measuredKey(kind, text);
        if (!measured.has(key)) measureMissing([[kind, text]]);
        return measured.get(key);
    }

    // A label whose text's ink begins before its first glyph's advance is
    // drawn that far in, within a box as much wider.
    function insetLabel(label) {
        const size = measured.get(measuredKey('label', label.textContent));
        const inset = size === undefined || size.inset === 0 ? '' : size.inset + 'px';
        if (label.style.paddingLeft !== inset) label.style.paddingLeft = inset;
    }

    // An output's name, read by a reader in place of the output itself
    // (makeLabelAnOutput); null for other elements.
    function outputName(target) {
        return target.getAttribute('aria-hidden') === 'true' ? document.getElementById(target.id + 'Name') : null;
    }

    function insetLabels() {
        for (const record of records.values()) {
            if (record.controlKind === CONTROL_LABEL) insetLabel(record.element);
        }
    }

    // The title bar's icon: the 16-pixel file, and the 32-pixel one at 2x.
    let applicationIcon = null;
    function showIcon(icon) {
        if (applicationIcon === null) return;
        icon.setAttribute('src', applicationIcon.src);
        if (applicationIcon.srcset !== '') icon.setAttribute('srcset', applicationIcon.srcset);
    }

    // A window's record: a new window in the page, or the one in `slot`
    // that the site wrote into the page, as it first appears (prerender.py).
    function makeWindow(slot) {
        let frame;
        if (slot === null) {
            slot = element('div', { class: 'window-slot' });
            frame = element('div', { class: 'window window-font', role: 'dialog' });
            frame.hidden = true;
            slot.hidden = true;
            const titleBar = element('div', { class: 'title-bar' });
            const icon = element('img', { class: 'title-icon', alt: '', width: '16', height: '16' });
            showIcon(icon);
            const caption = element('span', { class: 'title' });
            const close = element('button', { class: 'title-close', type: 'button', tabindex: '-1',
                                              'aria-label': 'Закрыть' });
            close.textContent = '✕';
            titleBar.append(icon, caption);
            // The close button stands in the title bar, but a reader meets
            // it after the window's controls; the results' live region is
            // there, empty, before the first result (an engine may pass
            // over a region that appears with its text).
            frame.append(titleBar, element('div', { class: 'client' }), close,
                         element('div', { class: 'announcer', 'aria-live': 'polite', 'aria-atomic': 'true' }));
            slot.append(frame);
            desktop().append(slot);
        } else {
            frame = slot.querySelector('.window');
        }
        const record = { kind: 'window', element: frame, frame, slot, caption: frame.querySelector('.title'),
                         close: frame.querySelector('.title-close'), client: frame.querySelector('.client'),
                         announcer: frame.querySelector('.announcer'), tabOrder: [] };
        windows.push(record);
        record.close.addEventListener('click', () => post(EVENT_CLOSE, record));
        // Tab and Shift+Tab go round the window's controls in tab order. In
        // another site's page, Tab from the last and Shift+Tab from the
        // first are the browser's: they go on to the page around, and the
        // browser brings the focus back to the first (or the last) control.
        frame.addEventListener('keydown', event => {
            if (!isTab(event) || modifiers(event) || record.tabOrder.length === 0) return;
            const order = record.tabOrder.map(h => records.get(h)).filter(r => r !== undefined).map(r => r.element);
            const at = order.indexOf(document.activeElement);
            const step = event.shiftKey ? -1 : 1;
            if (embedded && at === (event.shiftKey ? 0 : order.length - 1)) return;
            event.preventDefault();
            const next = at < 0 ? (event.shiftKey ? order.length - 1 : 0) : (at + step + order.length) % order.length;
            focusByKeyboard(order[next]);
        });
        return record;
    }

    // WebKit's text field holds at most this many characters and cuts a
    // longer text silently, pasted or set.
    const FIELD_LIMIT = 524288;

    // An edit's text: where a paste made it longer than the field may hold,
    // the whole text is kept beside the field (edit.wholeText) for as long
    // as the field shows what it was given then.
    function editValue(edit) {
        const whole = edit.wholeText;
        if (whole !== undefined && edit.value === whole.shown) return whole.text;
        delete edit.wholeText;
        return edit.value;
    }

    function makeEdit(name, edit) {
        if (edit === null) {
            edit = element('input', { id: name, type: 'text', class: 'edit', autocomplete: 'off',
                                      autocapitalize: 'off', spellcheck: 'false' });
        }
        // A paste the engine might cut is put in by the script, in place of
        // the selection, with the caret after it; the whole text is kept.
        edit.addEventListener('paste', event => {
            const text = event.clipboardData ? event.clipboardData.getData('text/plain').replace(/[\r\n]/g, '') : '';
            const start = edit.selectionStart;
            const end = edit.selectionEnd;
            const value = editValue(edit);
            if (start === null || value.length - (end - start) + text.length <= FIELD_LIMIT) return;
            event.preventDefault();
            const whole = value.slice(0, start) + text + value.slice(end);
            edit.value = whole;
            const caret = Math.min(start + text.length, edit.value.length);
            edit.setSelectionRange(caret, caret);
            if (edit.value !== whole) edit.wholeText = { text: whole, shown: edit.value };
        });
        // What an edit selects when the focus comes by the mouse (or a
        // touch) and otherwise is the program's rule (setEditFocusSelection).
        edit.selectOnFocus = { byPointer: false, otherwise: false };
        let pointed = false;
        edit.addEventListener('pointerdown', () => { pointed = true; });
        edit.addEventListener('focus', () => {
            if (pointed ? edit.selectOnFocus.byPointer : edit.selectOnFocus.otherwise) edit.select();
            pointed = false;
        });
        return edit;
    }

    function makeButton(name, button, record) {
        if (button === null) button = element('button', { id: name, type: 'button', class: 'button' });
        // Enter and Space go to the program, which pushes the button and
        // clicks it by the layer's rule (button_keys.h); the browser's own
        // click on either key is held back.
        const keyEvent = { Enter: { down: EVENT_ENTER_DOWN, modified: EVENT_ENTER_DOWN_MODIFIED, up: EVENT_ENTER_UP },
                           ' ': { down: EVENT_SPACE_DOWN, modified: EVENT_SPACE_DOWN_MODIFIED, up: EVENT_SPACE_UP } };
        button.addEventListener('keydown', event => {
            const kinds = keyEvent[event.key];
            if (kinds === undefined) return;
            event.preventDefault();
            if (event.repeat) post(EVENT_KEY_REPEAT, record);
            else post(modifiers(event) || event.shiftKey ? kinds.modified : kinds.down, record);
        });
        button.addEventListener('keypress', event => {
            if (keyEvent[event.key] !== undefined) event.preventDefault();
        });
        button.addEventListener('keyup', event => {
            const kinds = keyEvent[event.key];
            if (kinds === undefined) return;
            event.preventDefault();
            post(kinds.up, record);
        });
        button.addEventListener('blur', () => post(EVENT_BUTTON_BLUR, record));
        button.addEventListener('click', () => post(EVENT_CLICK, record));
        return button;
    }

    function makeLabel(name, label) {
        return label !== null ? label : element('span', { id: name, class: 'label' });
    }

    // What the site wrote into the page (prerender.py): the windows as they
    // first appear, with their controls. Their listeners are there from the
    // start, so that keys and clicks before the program runs are kept (the
    // texts in the fields, a click in the queue); the program adopts each
    // element when it makes the window or control of that name.
    const prerenderedWindows = [];
    const prerenderedControls = new Map();
    const CONTROL_CLASSES = { edit: CONTROL_EDIT, label: CONTROL_LABEL, button: CONTROL_BUTTON };
    const CONTROL_MAKERS = { [CONTROL_EDIT]: makeEdit, [CONTROL_LABEL]: makeLabel, [CONTROL_BUTTON]: makeButton };

    function makeControl(kind, name, existing) {
        const record = { kind: 'control', window: null, controlKind: kind };
        record.element = CONTROL_MAKERS[kind](name, existing, record);
        return record;
    }

    // The first focus written into the page (autofocus) is the top level's
    // alone: in a frame, a focus it has already given is taken back.
    if (embedded) {
        for (const focusing of document.querySelectorAll('#Desktop [autofocus]')) {
            focusing.removeAttribute('autofocus');
            if (document.activeElement === focusing) focusing.blur();
        }
    }

    for (const slot of document.querySelectorAll('#Desktop > .window-slot[data-prerendered]')) {
        const record = makeWindow(slot);
        prerenderedWindows.push(record);
        for (const control of record.client.children) {
            const kind = CONTROL_CLASSES[Object.keys(CONTROL_CLASSES).find(name => control.classList.contains(name))];
            if (kind !== undefined && control.id !== '') prerenderedControls.set(control.id, makeControl(kind, control.id, control));
        }
    }
    fitWindows();

    function describedBy(target, description) {
        const id = target.id + 'Description';
        let holder = document.getElementById(id);
        if (description === '') {
            if (holder !== null) holder.remove();
            target.removeAttribute('aria-describedby');
            return;
        }
        if (holder === null) {
            holder = element('span', { id, hidden: '' });
            target.after(holder);
        }
        holder.textContent = description;
        target.setAttribute('aria-describedby', id);
    }

    // A text longer than this is laid out in blocks that the browser lays
    // out only when they scroll into view: a pasted megabyte shows at once,
    // where one text node would take seconds to wrap.
    const LONG_TEXT = 4096;
    const BLOCK = 2048;

    function showText(holder, text) {
        if (text.length <= LONG_TEXT) {
            holder.textContent = text;
            return;
        }
        const blocks = [];
        for (let start = 0; start < text.length;) {
            let end = Math.min(text.length, start + BLOCK);
            const last = text.charCodeAt(end - 1);
            if (end < text.length && last >= 0xD800 && last <= 0xDBFF) end += 1;  // a surrogate pair stays whole
            const block = element('div', { class: 'text-block' });
            block.textContent = text.slice(start, end);
            blocks.push(block);
            start = end;
        }
        holder.replaceChildren(...blocks);
        // Copied as it is: the blocks add no line breaks of their own.
        holder.addEventListener('copy', event => {
            const selection = getSelection();
            if (selection.rangeCount === 0) return;
            event.clipboardData.setData('text/plain', selection.getRangeAt(0).toString());
            event.preventDefault();
        });
    }

    // The error box: modal over the page. A shade over the whole viewport
    // takes every pointer, and the keyboard focus cannot leave the box, so
    // the window below cannot be used while it is open; aria-modal tells a
    // screen reader the same. (The browser's own modal dialog would make the
    // whole page inert, and so lay out again an edit holding a megabyte.)
    // `names`: the icon's accessible name and the buttons' texts, from the
    // layer's catalogue (toolkit_texts.h).
    function errorBox(caption, text, owner, names) {
        const previous = document.activeElement;
        const shade = element('div', { class: 'modal-shade' });
        // A dialog, not an alertdialog: Chromium has a reader present an
        // alertdialog twice (as the dialog the focus enters, then as an
        // alert), and Firefox reads both as a dialog; so every engine reads
        // the box once, as "dialog", its title and its text.
        const box = element('div', { id: 'ErrorBox', class: 'error-box window-font', role: 'dialog',
                                     'aria-modal': 'true', 'aria-labelledby': 'ErrorBoxCaption',
                                     'aria-describedby': 'ErrorBoxText' });
        const titleBar = element('div', { class: 'title-bar' });
        const title = element('span', { id: 'ErrorBoxCaption', class: 'title' });
        title.textContent = caption;
        const close = element('button', { id: 'ErrorBoxClose', class: 'title-close', type: 'button',
                                          tabindex: '-1', 'aria-label': 'Закрыть' });
        close.textContent = '✕';
        titleBar.append(title, close);
        const body = element('div', { class: 'error-body' });
        const icon = element('span', { class: 'error-icon', role: 'img', 'aria-label': names.iconName });
        const message = element('div', { id: 'ErrorBoxText', class: 'error-text', tabindex: '-1' });
        // The box's carriage returns are shown as line breaks.
        showText(message, text.replace(/\r/g, '\n'));
        message.lang = 'en';  // the toolkit's fixed lines and the errors' messages are English
        if (text.length > LONG_TEXT) box.classList.add('long');
        body.append(icon, message);
        const buttons = element('div', { class: 'error-buttons' });
        const ok = element('button', { id: 'ErrorBoxOk', type: 'button', class: 'button' });
        ok.textContent = names.ok;
        ok.lang = 'en';
        const cancel = element('button', { id: 'ErrorBoxCancel', type: 'button', class: 'button' });
        cancel.textContent = names.cancel;
        cancel.lang = 'en';
        buttons.append(ok, cancel);
        box.append(titleBar, body, buttons);
        shade.append(box);
        document.body.append(shade);
        ok.focus();
        const keepFocus = event => {
            if (!box.contains(event.target)) ok.focus();
        };
        document.addEventListener('focusin', keepFocus);
        return new Promise(resolveAnswer => {
            let answered = false;
            const answer = isOk => {
                if (answered) return;
                answered = true;
                document.removeEventListener('focusin', keepFocus);
                // The focus goes back first, and the box is taken away only
                // after the engine has told a reader of the focus: Firefox
                // reports a removal before a focus given at the same time,
                // and a reader is then lost. Meanwhile the box is out of
                // sight and takes no pointer.
                shade.classList.add('leaving');
                leaving(shade);
                if (previous instanceof HTMLElement && previous.isConnected) previous.focus();
                afterFocusIsTold().then(() => shade.remove());
                resolveAnswer(isOk);
            };
            ok.addEventListener('click', () => answer(true));
            cancel.addEventListener('click', () => answer(false));
            close.addEventListener('click', () => answer(false));
            box.addEventListener('keydown', event => {
                if (event.key === 'Escape') {
                    event.preventDefault();
                    answer(false);
                } else if (isTab(event) && !modifiers(event)) {
                    // Tab and Shift+Tab go between OK and Cancel only.
                    event.preventDefault();
                    (document.activeElement === ok ? cancel : ok).focus();
                }
            });
            // Keys reach nothing below the box, and a click beside it keeps the focus in it.
            shade.addEventListener('keydown', event => event.stopPropagation());
            shade.addEventListener('pointerdown', event => {
                if (!box.contains(event.target)) event.preventDefault();
            });
        });
    }

    // A box being taken away gives up its elements' ids (and its own
    // references follow them), so that the next box is the one found by them.
    function leaving(shade) {
        for (const named of shade.querySelectorAll('[id]')) named.id += 'Leaving';
        for (const referring of shade.querySelectorAll('[aria-labelledby], [aria-describedby]')) {
            for (const attribute of ['aria-labelledby', 'aria-describedby']) {
                const id = referring.getAttribute(attribute);
                if (id !== null) referring.setAttribute(attribute, id + 'Leaving');
            }
        }
    }

    // A moment after a change of focus, once the engine has told the
    // accessibility layer of it and a reader has taken it (the engines tell
    // at a frame after the change, a reader takes it from its queue after that).
    const FOCUS_TOLD_MS = 300;
    function afterFocusIsTold() {
        return new Promise(resolveTold => setTimeout(resolveTold, FOCUS_TOLD_MS));
    }

    function ended(code) {
        root.dataset.exitCode = String(code);
        root.dataset.state = 'ended';
        for (const slot of document.querySelectorAll('.window-slot')) slot.remove();
        // The notice is a live region that has been in the page, empty,
        // from the start, so that every engine has a reader speak it.
        const notice = document.getElementById('Ended');
        if (notice !== null) {
            notice.textContent = notice.dataset.text;
            notice.hidden = false;
        }
    }

    globalThis.ToolkitPage = {
        decode(heap, pointer, size) {
            return decoder.decode(heap.subarray(pointer, pointer + size));
        },
        encode(text) {
            return encoder.encode(text);
        },

        start() {
            for (const query of schemeQueries) query.addEventListener('change', schemeChanged);
            addEventListener('resize', fitWindows);
        },
        stop() {
            if (measuring !== null) {
                if (measuring.watcher !== null) measuring.watcher.disconnect();
                if (document.fonts) document.fonts.removeEventListener('loadingdone', textMetricsChanged);
            }
            for (const query of schemeQueries) query.removeEventListener('change', schemeChanged);
            removeEventListener('resize', fitWindows);
            queue.length = 0;
        },
        programPath() {
            // The program's own name (data-program), not the name it is
            // published under, which carries its digest (publish_site.py).
            const script = document.querySelector('script[data-program]');
            return script === null ? '' : decodeURIComponent(new URL(script.dataset.program || script.src,
                                                                      script.src).pathname);
        },
        showApplicationIcon() {
            const icon = size => document.querySelector('link[rel~="icon"][sizes="' + size + 'x' + size + '"]');
            const small = icon(16);
            const large = icon(32);
            applicationIcon = { src: small === null ? '' : small.getAttribute('href'),
                                srcset: large === null ? '' : large.getAttribute('href') + ' 2x' };
            for (const shown of document.querySelectorAll('.title-icon')) showIcon(shown);
        },
        // While the program starts (until it first waits for an event), a
        // task of its start that has run for SLICE_MS ends at its next
        // chance (bridge.cpp: SetBounds), and the start goes on in a task
        // of its own, so that no task keeps the page busy for long.
        startUpSliceOver() {
            return starting && performance.now() - sliceStarted > SLICE_MS;
        },
        letThePageRun() {
            return nextTask().then(() => { sliceStarted = performance.now(); });
        },
        // The next event, for its element's handle (0: the whole page; -1:
        // an element the program has not made or adopted, which none takes).
        nextEvent() {
            starting = false;
            return new Promise(resolveEvent => {
                const take = () => {
                    const event = queue.shift();
                    resolveEvent({ kind: event.kind,
                                   handle: event.record === null ? 0 : (event.record.handle || -1) });
                };
                if (queue.length > 0) take(); else wakeLoop = take;
            });
        },

        createWindow() {
            return add(prerenderedWindows.length > 0 ? prerenderedWindows.shift() : makeWindow(null));
        },
        nameWindow(handle, name) {
            const record = records.get(handle);
            record.slot.id = name + 'Slot';
            record.frame.id = name;
            record.caption.id = name + 'Caption';
            record.close.id = name + 'Close';
            record.client.id = name + 'Client';
            record.announcer.id = name + 'Results';
            record.frame.setAttribute('aria-labelledby', record.caption.id);
        },
        setWindowCaption(handle, caption) {
            const record = records.get(handle);
            record.caption.textContent = caption;
            document.title = caption;  // the page's title is the window's
        },
        setClientSize(handle, width, height) {
            const record = records.get(handle);
            record.client.style.width = width + 'px';
            record.client.style.height = height + 'px';
            fitWindows();
        },
        setTabOrder(handle, handles) {
            records.get(handle).tabOrder = handles;
        },
        showWindow(handle, shown) {
            const record = records.get(handle);
            record.frame.hidden = !shown;
            record.slot.hidden = !shown;
            if (!shown) return;
            fitWindows();
            const first = records.get(record.tabOrder[0]);
            if (first !== undefined && !embedded && !record.frame.contains(document.activeElement)) {
                focusByKeyboard(first.element);
            }
            if (root.dataset.state === 'loading') root.dataset.state = 'running';
        },

        createControl(kind, windowHandle, name) {
            const owner = records.get(windowHandle);
            const written = prerenderedControls.get(name);
            let record;
            if (written !== undefined && written.controlKind === kind && owner.client.contains(written.element)) {
                prerenderedControls.delete(name);
                record = written;
            } else {
                record = makeControl(kind, name, null);
                owner.client.append(record.element);
            }
            record.window = owner;
            return add(record);
        },
        removeElement(handle) {
            const record = records.get(handle);
            if (record === undefined) return;
            records.delete(handle);
            if (record.kind === 'window') windows.splice(windows.indexOf(record), 1);
            for (const part of ['Description', 'Name', 'NameDescription']) {
                const beside = document.getElementById(record.element.id + part);
                if (beside !== null) beside.remove();
            }
            (record.slot || record.element).remove();
        },
        setBounds(handle, left, top, width, height) {
            const style = records.get(handle).element.style;
            style.left = left + 'px';
            style.top = top + 'px';
            style.width = width + 'px';
            style.height = height + 'px';
        },
        setAccessibleText(handle, isDescription, text) {
            const target = records.get(handle).element;
            const name = outputName(target);
            if (isDescription) {
                describedBy(name || target, text);
            } else if (name !== null) {
                name.textContent = text;
            } else if (text === '') {
                target.removeAttribute('aria-label');
            } else {
                target.setAttribute('aria-label', text);
            }
        },

        editText(handle) {
            return editValue(records.get(handle).element);
        },
        setEditText(handle, text) {
            const edit = records.get(handle).element;
            edit.value = text;
            delete edit.wholeText;
            if (edit.value !== text) edit.wholeText = { text, shown: edit.value };
        },
        setEditFocusSelection(handle, byPointer, otherwise) {
            records.get(handle).element.selectOnFocus = { byPointer, otherwise };
        },
        // An edit's height as the field is drawn: its line, its padding and its border.
        editPreferredHeight() {
            return measure('edit', EDIT_SAMPLE).height;
        },

        measureLabelText(handle, text) {
            const size = measure('label', text);
            return { width: size.width, height: size.height };
        },
        // The button's caption as one line with its padding and its border
        // (page.css); the focus ring is drawn over the border.
        measureButtonCaption(handle, text) {
            const size = measure('button', text);
            return { width: size.width, height: size.height };
        },
        // The caption as it is, its trailing blanks kept from a screen reader.
        setLabelCaption(handle, spoken, blanks) {
            const label = records.get(handle).element;
            const parts = [document.createTextNode(spoken)];
            if (blanks !== '') {
                const hidden = element('span', { 'aria-hidden': 'true' });
                hidden.textContent = blanks;
                parts.push(hidden);
            }
            label.replaceChildren(...parts);
            insetLabel(label);
        },
        setLabelLook(handle, box, text, rightToLeft, mirrored) {
            const label = records.get(handle).element;
            label.style.backgroundColor = box < 0 ? 'transparent' : css(box);
            label.style.color = css(text);
            label.dir = rightToLeft ? 'rtl' : 'ltr';
            label.style.textAlign = mirrored ? 'right' : 'left';
        },
        // An output is read as what it is and what it shows: its name, kept
        // up by the program, is a text seen by no one just before it, and
        // the output itself is passed over. So a reader reads a line of
        // text, with no role word, and the output is no live region of its
        // own, since the results after a click are announced together
        // (announce).
        makeLabelAnOutput(handle) {
            const label = records.get(handle).element;
            if (document.getElementById(label.id + 'Name') === null) {
                const name = element('span', { id: label.id + 'Name', class: 'output-name' });
                name.textContent = label.getAttribute('aria-label') || label.textContent;
                label.before(name);
            }
            const description = document.getElementById(label.id + 'Description');
            label.setAttribute('aria-hidden', 'true');
            label.removeAttribute('aria-label');
            if (description !== null) {
                describedBy(label, '');
                describedBy(outputName(label), description.textContent);
            }
        },
        // The results after a click, said once by a screen reader: a live
        // region of the window's, seen by no one, that holds the last sentence.
        announce(handle, text) {
            records.get(handle).announcer.textContent = text;
        },
        setButtonCaption(handle, caption) {
            records.get(handle).element.textContent = caption;
        },
        setButtonPushed(handle, pushed) {
            records.get(handle).element.classList.toggle('pressed', pushed !== 0);
        },
        schemeColors,

        showErrorBox: errorBox,
        ended,
    };

    // The program's start in slices (startUpSliceOver): the time one task
    // of it may take before the page gets its turn, and where the current one began.
    const SLICE_MS = 8;
    let starting = true;
    let sliceStarted = 0;
    // A new task after those waiting, keys and clicks among them (a message
    // to ourselves: the scheduler's yield would go on before them).
    function nextTask() {
        return new Promise(resolveTask => {
            const channel = new MessageChannel();
            channel.port1.onmessage = () => resolveTask();
            channel.port2.postMessage(null);
        });
    }

    // Where the program cannot run, a sentence in the windows' place says
    // what is missing, so that no window stands there that does nothing.
    // A page opened from a file, and a frame whose sandbox gives the page
    // no origin of its own, are known at once; a server's policy that
    // forbids the WebAssembly, and a server that refuses it, when it is
    // fetched.
    const FILE_TEXT = 'Эта страница открыта из файла, а программе нужен веб-сервер. Выложите папку сайта на ' +
        'веб-сервер (или запустите в ней «python3 -m http.server») и откройте страницу по её адресу (http:// или https://).';
    const SANDBOX_TEXT = 'Программа открыта в рамке (iframe), которая ей не даёт работать: атрибут sandbox рамки ' +
        'должен разрешать и «allow-scripts», и «allow-same-origin».';
    const POLICY_TEXT = 'Сервер запрещает этой странице запустить программу: его заголовок Content-Security-Policy ' +
        'не разрешает WebAssembly. Уберите этот заголовок для папки программы (страница задаёт свою политику ' +
        "сама) или разрешите в нём «script-src 'self' 'wasm-unsafe-eval'» и «style-src 'self' 'unsafe-inline'».";
    const CANNOT_LOAD_TEXT = 'Программа не загрузилась: ';
    function refusedText(status) {
        return 'Сервер не отдал файл программы ' + decodeURIComponent(new URL(wasmUrl).pathname.split('/').pop()) +
            ' (ответ ' + status + '). Он должен лежать рядом с index.html и отдаваться с типом application/wasm.';
    }
    class Refused extends Error {
        constructor(status) {
            super('refused: ' + status);
            this.status = status;
        }
    }
    const cannotRunHere = location.protocol === 'file:' ? FILE_TEXT : self.origin === 'null' ? SANDBOX_TEXT : null;
    let refusedByPolicy = false;
    document.addEventListener('securitypolicyviolation', event => {
        if (/eval/.test(event.blockedURI)) refusedByPolicy = true;
    });

    function cannotRun(text) {
        for (const slot of document.querySelectorAll('.window-slot')) slot.remove();
        const notice = element('p', { id: 'CannotRun', class: 'ended', role: 'alert' });
        notice.textContent = text;
        desktop().replaceChildren(notice);
        root.dataset.state = 'cannot-run';
    }
    if (cannotRunHere !== null) cannotRun(cannotRunHere);

    // The program's WebAssembly (project1.wasm beside project1.js), fetched
    // once, from here, as soon as this script runs: an engine that does not
    // reuse a preload for the module's own fetch would fetch it twice.
    const program = document.querySelector('script[data-program]');
    // The published site names it (data-wasm: its name carries its digest); the one being built has it beside.
    const wasmUrl = program === null ? null : program.dataset.wasm !== undefined
        ? new URL(program.dataset.wasm, program.src).href : program.src.replace(/\.js$/, '.wasm');
    const wasm = program === null || cannotRunHere !== null ? null : fetch(wasmUrl, { credentials: 'same-origin' });
    let programArrived = null;
    let handedOver = null;
    const arrived = new Promise(resolveArrived => { programArrived = resolveArrived; });
    // What the service worker takes from the page instead of fetching it
    // again (service-worker.js: HANDED), for the worker of this folder
    // (its scope); it checks the copy's digest.
    const HANDED = 'handed-over-to-the-worker ' + new URL('./', location.href).href;
    const workers = 'serviceWorker' in navigator && globalThis.isSecureContext && 'caches' in globalThis;
    function instantiateWasm(imports, receive) {
        if (cannotRunHere !== null) {
            cannotRun(cannotRunHere);
            return {};
        }
        wasm.then(response => {
            if (!response.ok) throw new Refused(response.status);
            if (workers && navigator.serviceWorker.controller === null) {  // a first visit
                const copy = response.clone();
                handedOver = caches.open(HANDED).then(cache => cache.put(response.url, copy)).catch(() => {});
            }
            const streaming = (response.headers.get('Content-Type') || '').startsWith('application/wasm');
            return streaming ? WebAssembly.instantiateStreaming(response, imports)
                             : response.arrayBuffer().then(bytes => WebAssembly.instantiate(bytes, imports));
        }).then(made => nextTask().then(() => {
            // The program's start, in a task of its own after the module's.
            sliceStarted = performance.now();
            receive(made.instance, made.module);
        })).catch(error => {
            console.error('The program could not be loaded: ' + error);
            const byPolicy = refusedByPolicy || /Content.Security.Policy|unsafe-eval/i.test(String(error));
            cannotRun(error instanceof Refused ? refusedText(error.status)
                      : byPolicy ? POLICY_TEXT : CANNOT_LOAD_TEXT + String(error));
        }).finally(programArrived);
        return {};
    }

    // After the first visit the site starts without the network
    // (service-worker.js). The worker, which copies the site's files, is
    // registered once the page has loaded and its WebAssembly has arrived
    // and been handed over, so that its copy neither competes with the
    // program's start nor fetches the WebAssembly again. Where
    // workers are not allowed (a page opened from a file, a site without
    // HTTPS), the program runs all the same, only not offline.
    if (workers) {
        const loaded = new Promise(resolveLoaded => addEventListener('load', resolveLoaded, { once: true }));
        Promise.all([loaded, program === null ? null : arrived]).then(() => handedOver).then(() => {
            navigator.serviceWorker.register('service-worker.js').catch(() => {});
        });
    }

    // The program's module (project1.js) reads its settings from here.
    globalThis.Module = {
        instantiateWasm,
        onExit: ended,
        print: text => console.log(text),
        printErr: text => console.warn(text),
    };
})();

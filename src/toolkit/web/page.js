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
    // The controls the program creates (bridge.cpp: ControlKind).
    const CONTROL_EDIT = 1;
    const CONTROL_LABEL = 2;
    const CONTROL_BUTTON = 3;

    const root = document.documentElement;
    const decoder = new TextDecoder('utf-8');  // what is not UTF-8 becomes U+FFFD
    const encoder = new TextEncoder();

    // Elements by their handle; each record knows its element and its window.
    const records = new Map();
    let nextHandle = 1;

    // The event queue, and the program's loop waiting for it.
    const queue = [];
    let wakeLoop = null;

    function post(kind, handle) {
        queue.push({ kind, handle });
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
        records.set(handle, record);
        return handle;
    }

    function css(colour) {
        return 'rgb(' + ((colour >> 16) & 255) + ' ' + ((colour >> 8) & 255) + ' ' + (colour & 255) + ')';
    }

    function modifiers(event) {
        return event.altKey || event.ctrlKey || event.metaKey;
    }

    // Gives the focus as the keyboard does: an edit then selects its text.
    function focusByKeyboard(target) {
        target.focus();
        if (target instanceof HTMLInputElement) target.select();
    }

    // Where the windows stand; each in a slot that takes its scaled size.
    function desktop() {
        return document.getElementById('Desktop');
    }

    // On a narrow screen (a phone) a window scales down as a whole, so that
    // nothing is cut off and the page never scrolls sideways.
    function fitWindows() {
        const room = document.documentElement.clientWidth - 2 * 8;
        for (const record of records.values()) {
            if (record.kind !== 'window' || record.frame.hidden) continue;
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
        post(EVENT_SCHEME_CHANGED, 0);
    }

    // Measures captions in the window's font without laying the page out:
    // the width on a canvas in the font of the windows (page.css), the
    // height that of the style sheet's line.
    let measuring = null;
    function measure(text) {
        if (measuring === null) {
            const line = element('span', { class: 'window-font measurer', 'aria-hidden': 'true' });
            document.body.append(line);
            const style = getComputedStyle(line);
            measuring = { height: Math.ceil(parseFloat(style.lineHeight)),
                          context: document.createElement('canvas').getContext('2d') };
            measuring.context.font = style.fontSize + ' ' + style.fontFamily;
            line.remove();
        }
        return { width: Math.ceil(measuring.context.measureText(text).width), height: measuring.height };
    }

    let applicationIcon = '';

    function makeWindow() {
        const slot = element('div', { class: 'window-slot' });
        const frame = element('div', { class: 'window window-font', role: 'dialog' });
        frame.hidden = true;
        slot.hidden = true;
        const titleBar = element('div', { class: 'title-bar' });
        const icon = element('img', { class: 'title-icon', alt: '', width: '16', height: '16' });
        if (applicationIcon !== '') icon.src = applicationIcon;
        const caption = element('span', { class: 'title' });
        const close = element('button', { class: 'title-close', type: 'button', tabindex: '-1',
                                          'aria-label': 'Закрыть' });
        close.textContent = '✕';
        titleBar.append(icon, caption, close);
        const client = element('div', { class: 'client' });
        frame.append(titleBar, client);
        slot.append(frame);
        desktop().append(slot);
        const record = { kind: 'window', element: frame, frame, slot, caption, close, client, tabOrder: [] };
        const handle = add(record);
        close.addEventListener('click', () => post(EVENT_CLOSE, handle));
        // Tab and Shift+Tab go round the window's controls in tab order and
        // never leave it.
        frame.addEventListener('keydown', event => {
            if (event.key !== 'Tab' || modifiers(event) || record.tabOrder.length === 0) return;
            event.preventDefault();
            const order = record.tabOrder.map(h => records.get(h)).filter(r => r !== undefined).map(r => r.element);
            const at = order.indexOf(document.activeElement);
            const step = event.shiftKey ? -1 : 1;
            const next = at < 0 ? (event.shiftKey ? order.length - 1 : 0) : (at + step + order.length) % order.length;
            focusByKeyboard(order[next]);
        });
        return handle;
    }

    function makeEdit(name) {
        const edit = element('input', { id: name, type: 'text', class: 'edit', autocomplete: 'off',
                                        autocapitalize: 'off', spellcheck: 'false' });
        // An edit entered other than by the mouse (or a touch) selects its text.
        let pointed = false;
        edit.addEventListener('pointerdown', () => { pointed = true; });
        edit.addEventListener('focus', () => {
            if (!pointed) edit.select();
            pointed = false;
        });
        return edit;
    }

    function makeButton(name, handle) {
        const button = element('button', { id: name, type: 'button', class: 'button' });
        // Enter clicks on its release, once, as Space does (the browser's
        // own Enter would click on the press); a press that began elsewhere
        // (Enter on the error box's OK) does not click here.
        let enterDown = false;
        button.addEventListener('keydown', event => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            if (!event.repeat && !modifiers(event) && !event.shiftKey) {
                enterDown = true;
                button.classList.add('pressed');
            }
        });
        button.addEventListener('keyup', event => {
            if (event.key !== 'Enter' || !enterDown) return;
            enterDown = false;
            button.classList.remove('pressed');
            post(EVENT_CLICK, handle);
        });
        button.addEventListener('blur', () => {
            enterDown = false;
            button.classList.remove('pressed');
        });
        button.addEventListener('click', () => post(EVENT_CLICK, handle));
        return button;
    }

    function makeLabel(name) {
        return element('span', { id: name, class: 'label' });
    }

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
    function errorBox(caption, text) {
        const previous = document.activeElement;
        const shade = element('div', { class: 'modal-shade' });
        const box = element('div', { id: 'ErrorBox', class: 'error-box window-font', role: 'alertdialog',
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
        const icon = element('span', { class: 'error-icon', role: 'img', 'aria-label': 'Ошибка' });
        const message = element('div', { id: 'ErrorBoxText', class: 'error-text', tabindex: '-1' });
        // The box's carriage returns are shown as line breaks.
        showText(message, text.replace(/\r/g, '\n'));
        if (text.length > LONG_TEXT) box.classList.add('long');
        body.append(icon, message);
        const buttons = element('div', { class: 'error-buttons' });
        const ok = element('button', { id: 'ErrorBoxOk', type: 'button', class: 'button' });
        ok.textContent = 'OK';
        const cancel = element('button', { id: 'ErrorBoxCancel', type: 'button', class: 'button' });
        cancel.textContent = 'Cancel';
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
                shade.remove();
                if (previous instanceof HTMLElement && previous.isConnected) previous.focus();
                resolveAnswer(isOk);
            };
            ok.addEventListener('click', () => answer(true));
            cancel.addEventListener('click', () => answer(false));
            close.addEventListener('click', () => answer(false));
            box.addEventListener('keydown', event => {
                if (event.key === 'Escape') {
                    event.preventDefault();
                    answer(false);
                } else if (event.key === 'Tab' && !modifiers(event)) {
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

    function ended(code) {
        root.dataset.exitCode = String(code);
        root.dataset.state = 'ended';
        for (const slot of document.querySelectorAll('.window-slot')) slot.remove();
        const notice = document.getElementById('Ended');
        if (notice !== null) notice.hidden = false;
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
            for (const query of schemeQueries) query.removeEventListener('change', schemeChanged);
            removeEventListener('resize', fitWindows);
            queue.length = 0;
        },
        programPath() {
            const script = document.querySelector('script[data-program]');
            return script === null ? '' : decodeURIComponent(new URL(script.src).pathname);
        },
        showApplicationIcon() {
            const link = document.querySelector('link[rel~="icon"][sizes="16x16"]');
            applicationIcon = link === null ? '' : link.href;
            for (const icon of document.querySelectorAll('.title-icon')) icon.src = applicationIcon;
        },
        nextEvent() {
            return new Promise(resolveEvent => {
                const take = () => resolveEvent(queue.shift());
                if (queue.length > 0) take(); else wakeLoop = take;
            });
        },

        createWindow: makeWindow,
        nameWindow(handle, name) {
            const record = records.get(handle);
            record.frame.id = name;
            record.caption.id = name + 'Caption';
            record.close.id = name + 'Close';
            record.client.id = name + 'Client';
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
            if (first !== undefined && !record.frame.contains(document.activeElement)) focusByKeyboard(first.element);
            if (root.dataset.state === 'loading') root.dataset.state = 'running';
        },

        createControl(kind, windowHandle, name) {
            const owner = records.get(windowHandle);
            const record = { kind: 'control', window: owner };
            const handle = add(record);
            const makers = { [CONTROL_EDIT]: makeEdit, [CONTROL_LABEL]: makeLabel, [CONTROL_BUTTON]: makeButton };
            record.element = makers[kind](name, handle);
            owner.client.append(record.element);
            return handle;
        },
        removeElement(handle) {
            const record = records.get(handle);
            if (record === undefined) return;
            records.delete(handle);
            const description = document.getElementById(record.element.id + 'Description');
            if (description !== null) description.remove();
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
            if (isDescription) {
                describedBy(target, text);
            } else if (text === '') {
                target.removeAttribute('aria-label');
            } else {
                target.setAttribute('aria-label', text);
            }
        },

        editText(handle) {
            return records.get(handle).element.value;
        },
        setEditText(handle, text) {
            records.get(handle).element.value = text;
        },
        editPreferredHeight() {
            // The font's line, the padding and the border (page.css).
            return measure('Xg').height + 2 * 2 + 2 * 1;
        },

        measureLabelText(handle, text) {
            return measure(text);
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
        },
        setLabelLook(handle, box, text, rightToLeft, mirrored) {
            const label = records.get(handle).element;
            label.style.backgroundColor = box < 0 ? 'transparent' : css(box);
            label.style.color = css(text);
            label.dir = rightToLeft ? 'rtl' : 'ltr';
            label.style.textAlign = mirrored ? 'right' : 'left';
        },
        // An output is named by what it is and what it shows (aria-label,
        // kept up by the program); it is not a live region of its own, since
        // the results after a click are announced together (announce).
        makeLabelAnOutput(handle) {
            const label = records.get(handle).element;
            label.setAttribute('role', 'status');
            label.setAttribute('aria-live', 'off');
        },
        // The results after a click, said once by a screen reader: a live
        // region of the window's, seen by no one, that holds the last sentence.
        announce(handle, text) {
            const record = records.get(handle);
            if (!record.announcer) {
                record.announcer = element('div', { role: 'status', 'aria-live': 'polite', 'aria-atomic': 'true',
                                                    class: 'announcer', id: record.frame.id + 'Results' });
                record.frame.append(record.announcer);
            }
            record.announcer.textContent = text;
        },
        setButtonCaption(handle, caption) {
            records.get(handle).element.textContent = caption;
        },
        schemeColors,

        showErrorBox: errorBox,
        ended,
    };

    // The program's module (project1.js) reads its settings from here.
    globalThis.Module = {
        onExit: ended,
        print: text => console.log(text),
        printErr: text => console.warn(text),
    };
})();

// After the first visit the site starts without the network (service-worker.js).
// Where workers are not allowed (a page opened from a file, a site without
// HTTPS), the program runs all the same, only not offline.
if ('serviceWorker' in navigator && globalThis.isSecureContext) {
    addEventListener('load', () => {
        navigator.serviceWorker.register('service-worker.js').catch(() => {});
    });
}

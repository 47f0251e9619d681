// Part of the page script (page.js), which the build assembles from the
// parts of this folder in the order CMakeLists.txt lists them, inside one
// function, after the numbers it shares with the program (numbers.json:
// EVENT_*, CONTROL_*); every part sees the names of the others.
// This part: the modal error box, and the end of the program.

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

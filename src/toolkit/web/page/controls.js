// Part of the page script (page.js), which the build assembles from the
// parts of this folder in the order CMakeLists.txt lists them, inside one
// function, after the numbers it shares with the program (numbers.json:
// EVENT_*, CONTROL_*); every part sees the names of the others.
// This part: the windows and controls, made or adopted from the first paint.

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
    const KIND_BY_CLASS = { edit: CONTROL_EDIT, label: CONTROL_LABEL, button: CONTROL_BUTTON };
    const MAKER_BY_KIND = { [CONTROL_EDIT]: makeEdit, [CONTROL_LABEL]: makeLabel, [CONTROL_BUTTON]: makeButton };

    function makeControl(kind, name, existing) {
        const record = { kind: 'control', window: null, controlKind: kind };
        record.element = MAKER_BY_KIND[kind](name, existing, record);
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
            const kind = KIND_BY_CLASS[Object.keys(KIND_BY_CLASS).find(name => control.classList.contains(name))];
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

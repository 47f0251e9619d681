// Part of the page script (page.js), which the build assembles from the
// parts of this folder in the order CMakeLists.txt lists them, inside one
// function, after the numbers it shares with the program (numbers.json:
// EVENT_*, CONTROL_*); every part sees the names of the others.
// This part: what the program calls (ToolkitPage, through bridge.cpp), and its start in slices.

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

// Part of the page script (page.js), which the build assembles from the
// parts of this folder in the order CMakeLists.txt lists them, inside one
// function, after the numbers it shares with the program (numbers.json:
// EVENT_*, CONTROL_*); every part sees the names of the others.
// This part: the texts measured as they are drawn, and a label's inset for its ink.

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

// Part of the page script (page.js), which the build assembles from the
// parts of this folder in the order CMakeLists.txt lists them, inside one
// function, after the numbers it shares with the program (numbers.json:
// EVENT_*, CONTROL_*); every part sees the names of the others.
// This part: the program's WebAssembly, its offline copy, and a sentence
// where the program cannot run.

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
    const loaded = new Promise(resolveLoaded => addEventListener('load', resolveLoaded, { once: true }));
    const settled = Promise.all([loaded, program === null ? null : arrived]);
    // The web app manifest, by which a browser offers to install the page,
    // with the icon it names: linked at the same moment, so that on a slow
    // network neither competes with the program's start for the line.
    settled.then(() => {
        const manifest = document.createElement('link');
        manifest.rel = 'manifest';
        manifest.href = 'manifest.webmanifest';
        document.head.append(manifest);
    });
    if (workers) {
        settled.then(() => handedOver).then(() => {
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

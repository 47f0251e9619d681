"""A desktop session with the real screen reader, for the Orca tests (of the
program and of the page), and what it says in answer to keys (Listener): Xvfb
with openbox, the AT-SPI bus on this process's session bus (run the test
under harness.session's own_session_bus), speech-dispatcher with espeak-ng whose sound goes
nowhere, on a socket of its own, and Orca with its debug log, whose
"SPEECH OUTPUT" lines are what a user would hear. HOME and the XDG folders
are the session's own, so nothing of the user's settings is read or
changed. Needs Debian's python3 with python3-gi, and orca, speech-dispatcher,
speech-dispatcher-espeak-ng, at-spi2-core, dbus."""
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import tty

from harness.desktop import Desktop
from harness.program import ACCESSIBLE_NAMES
from harness.session import AccessibilityBus
from harness.wait import wait_until

# One utterance of the debug log; it may span lines (the error box's text
# holds line breaks), and it is followed by its voice settings (a list of
# them for flat review's lines).
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\[?\{'established'", re.S)

# speech-dispatcher with espeak-ng alone, its sound through libao's null
# driver (the session's ~/.libao picks it): Orca speaks as it would to a
# user, and nothing is played.
SPEECHD_CONF = """\
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
AudioOutputMethod "libao"
LogLevel 2
"""

# The outputs as a calculation sets them (carry, NOT, OR, sum), each by what it is.
SET_ORDER = ("Label3", "Label6", "Label4", "Label8")


def results(*values):
    """What Orca says of the outputs when they show `values`, in SET_ORDER."""
    return [f"{ACCESSIBLE_NAMES[name]} {value}" for name, value in zip(SET_ORDER, values)]


RESULTS_1_0 = results("False", "True", "True", "True")


def compile_locale(name, folder):
    """The locale `name` (such as ru_RU.UTF-8), from the machine's when it
    has it, or else compiled with localedef into `folder` (then LOCPATH must
    point there). Returns the extra environment it needs."""
    have = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    wanted = name.replace("UTF-8", "utf8")
    if wanted in have or name in have:
        return {}
    source, charmap = name.split(".")
    os.makedirs(folder, exist_ok=True)
    result = subprocess.run(["localedef", "-i", source, "-f", charmap, os.path.join(folder, name)],
                            capture_output=True, text=True)
    # localedef answers 1 for warnings; the locale is written all the same.
    if not os.path.isdir(os.path.join(folder, name)):
        raise AssertionError(f"localedef could not compile {name}: {result.stderr}")
    return {"LOCPATH": folder}


class OrcaSession:
    def __init__(self, language="C.UTF-8"):
        self.home = tempfile.mkdtemp(prefix="orca-session-")
        self.processes = []
        env = {k: v for k, v in os.environ.items()
               if k not in ("QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_QPA_PLATFORM",
                            "WAYLAND_DISPLAY", "SPEECHD_ADDRESS", "LANGUAGE", "LC_ALL")}
        folders = {name: os.path.join(self.home, sub) for name, sub in (
            ("XDG_CONFIG_HOME", ".config"), ("XDG_DATA_HOME", ".local/share"), ("XDG_CACHE_HOME", ".cache"),
            ("XDG_STATE_HOME", ".local/state"), ("XDG_RUNTIME_DIR", "runtime"))}
        for folder in folders.values():
            os.makedirs(folder, mode=0o700)
        env.update(folders, HOME=self.home, GSETTINGS_BACKEND="memory")
        env.update(compile_locale(language, os.path.join(self.home, "locales")) if language != "C.UTF-8" else {})
        env["LANG"] = language
        # Orca looks for other Orcas of the same user by process name, on the
        # whole machine, and will not start beside one. This one is alone in
        # its session, whatever runs elsewhere: a pgrep of the session's own
        # finds no other.
        bin_folder = os.path.join(self.home, "bin")
        os.makedirs(bin_folder)
        with open(os.path.join(bin_folder, "pgrep"), "w") as shim:
            shim.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(bin_folder, "pgrep"), 0o755)
        env["PATH"] = bin_folder + ":" + env.get("PATH", "/usr/bin:/bin")
        with open(os.path.join(self.home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        self.env = env
        try:
            self.desktop = Desktop()
            self.env["DISPLAY"] = self.desktop.env["DISPLAY"]
            self._start_accessibility_bus()
            self._start_speech()
            self._start_orca()
        except BaseException:
            self.close()
            raise

    def _start(self, command, **kwargs):
        process = subprocess.Popen(command, env=kwargs.pop("env", self.env), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kwargs)
        self.processes.append(process)
        return process

    def _start_accessibility_bus(self):
        # On the display (the registry daemon it starts watches the keys
        # there for Orca) and switched on as a desktop switches it on when
        # its screen reader runs.
        self.bus = AccessibilityBus(env=self.env, enabled=True, screen_reader=True)

    def _start_speech(self):
        config = os.path.join(self.home, "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF)
        open(os.path.join(config, "modules", "espeak-ng.conf"), "w").close()
        socket = os.path.join(self.home, "speechd.sock")
        self._start(["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method", "unix_socket",
                     "--socket-path", socket, "--config-dir", config, "--log-dir", os.path.join(self.home, "speechd-log"),
                     "--pid-file", os.path.join(self.home, "speechd.pid")])
        self._wait("speech-dispatcher's socket", lambda: os.path.exists(socket))
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket

    def _start_orca(self):
        # Orca writes its debug log without flushing it, so a file would hold
        # back what was said until some kilobytes more had come. The log goes
        # to a terminal instead (a pseudo-terminal of the session's, raw), to
        # which Python writes line by line; a thread drains it.
        master, slave = os.openpty()
        tty.setraw(slave)
        self._log_master, self._log_slave = master, slave
        self._log = bytearray()
        self._log_lock = threading.Lock()
        self._log_reader = threading.Thread(target=self._drain_log, daemon=True)
        self._log_reader.start()
        prefs = os.path.join(self.home, "orca-prefs")
        os.makedirs(prefs)
        self.orca = self._start(["orca", "--user-prefs", prefs, "--debug-file", os.ttyname(slave)])
        # Orca is ready once it has said that it has started ("Screen reader on.").
        self._wait("Orca's first words", lambda: self.spoken(), timeout=30)

    def _drain_log(self):
        while True:
            try:
                chunk = os.read(self._log_master, 65536)
            except OSError:
                return
            if not chunk:
                return
            with self._log_lock:
                self._log += chunk

    def log(self):
        """Orca's debug log so far."""
        with self._log_lock:
            return self._log.decode("utf-8", errors="replace")

    def _wait(self, what, condition, timeout=20.0):
        def found():
            for process in self.processes:
                if process.poll() is not None:
                    raise AssertionError(f"{process.args[0]} ended with {process.returncode} while waiting for {what}")
            return condition()
        return wait_until(found, timeout, what)

    def spoken(self):
        """Everything Orca has said so far, one utterance an item."""
        # The log indents an utterance's further lines by its time stamp's width.
        return [re.sub(r"\n {18}", "\n", u) for u in SPEECH_LINE.findall(self.log())]

    def start_program(self, command):
        return self._start(command)

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if getattr(self, "bus", None) is not None:
            self.bus.close()
        if getattr(self, "desktop", None) is not None:
            self.desktop.close()
        if getattr(self, "_log_master", None) is not None:
            os.close(self._log_slave)
            os.close(self._log_master)
        shutil.rmtree(self.home, ignore_errors=True)


class Listener:
    """Presses keys and collects what Orca says in answer, until it has been
    quiet for a moment, from the start of the session on. Orca's echo of the
    keys pressed is left out."""

    def __init__(self, session):
        self.session = session
        self.heard = 0  # utterances of the log already given
        self.steps = []  # (what was done, what was said), as the test prints them

    def do(self, what, *keys, text=None, expect=True, at_least=1, quiet=1.0, timeout=15.0):
        """Types `text`, presses `keys`, and gives what Orca said in answer:
        when `expect`, at least `at_least` utterances (or the timeout) and then
        all that follows until it has been quiet for `quiet` seconds. (On a
        busy machine Orca may pause for longer than `quiet` between the
        utterances of one answer.)"""
        if text is not None:
            self.session.desktop.type(text)
        if keys:
            self.session.desktop.xdotool("key", "--delay", "100", *keys)
        deadline = time.monotonic() + timeout
        last_change, count = time.monotonic(), 0
        while time.monotonic() < deadline:
            time.sleep(0.1)
            said = self.answer(self.session.spoken())
            if len(said) != count:
                last_change, count = time.monotonic(), len(said)
            if (len(said) >= at_least or not expect) and time.monotonic() - last_change >= quiet:
                break
        spoken = self.session.spoken()
        said = self.answer(spoken)
        self.heard = len(spoken)
        self.steps.append((what, said))
        print(f"{what:<28} {said}", flush=True)
        return said

    def answer(self, spoken):
        # Key echo ("tab ", "space ") ends in a blank; nothing else Orca says here does.
        return [u for u in spoken[self.heard:] if not u.endswith(" ")]

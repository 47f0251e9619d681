"""Runs a Qt Test executable on a virtual X desktop (Xvfb with openbox, the
end-to-end tests' own), where the X11 primary selection and a window
manager's focus exist: on_desktop.py EXECUTABLE [ARGUMENTS...]"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../program/tests"))
from desktop import Desktop  # noqa: E402

desktop = Desktop()
try:
    result = subprocess.run(sys.argv[1:], env=dict(desktop.env, QT_QPA_PLATFORM="xcb"), timeout=600)
finally:
    desktop.close()
sys.exit(result.returncode)

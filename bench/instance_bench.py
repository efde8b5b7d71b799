"""What the instance benchmarks share: a copy of the built application folder in a scratch folder,
with a home and runtime folder of its own, so that a benchmark never meets the user's own copy."""
import os
import shutil


def app_copy(source, work):
    """Copies the application folder `source` into `work`; returns its path and the environment the
    program's starts run in there."""
    app_dir = os.path.join(work, "Tovakin")
    shutil.copytree(source, app_dir, symlinks=True)
    home, runtime = os.path.join(work, "home"), os.path.join(work, "run")
    os.makedirs(home)
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", HOME=home, XDG_RUNTIME_DIR=runtime,
               XDG_CONFIG_HOME=os.path.join(home, ".config"))
    return app_dir, env

#!/usr/bin/env python3
"""What a start costs while it waits for a copy that is closing and stuck in its last writes: the
closing copy (the start-up tests' helper with --hold-close, held after its close is decided) is
stopped with SIGSTOP, as a write to an unreachable network home stops it, and its listen backlog
is filled. A start made before the stop (it has heard that the copy goes) and one made after it
(it finds the backlog full) wait for S seconds (default 60); the script prints the share of a
core each used meanwhile, the lines each printed ("asked" for each question whether to wait on,
answered はい), and what each did once the copy went on and ended.

  bench/closing_wait_bench.py build/tests/tovakin_instance_helper build/Tovakin [S]
"""
import hashlib
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

from instance_bench import app_copy


def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    helper, source = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60
    work = tempfile.mkdtemp(prefix="tovakin-closing-wait-bench-")
    processes, fillers = [], []
    began = time.monotonic()
    try:
        app_dir, env = app_copy(source, work)
        digest = hashlib.sha1(os.path.realpath(app_dir).encode()).hexdigest()[:16]
        name = f"\0tovakin-{os.geteuid()}-{digest}"

        def start(*options):
            p = subprocess.Popen([helper, app_dir, *options], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL, text=True, env=env)
            processes.append(p)
            return p

        def log(who, p):
            for line in p.stdout:
                print(f"{time.monotonic() - began:6.1f} s  {who}: {line.strip()}", flush=True)

        closing = start("--hold-close")
        if closing.stdout.readline().strip() != "ready":
            raise SystemExit("the first copy did not start")
        start().stdout.readline()  # raises the first copy, which then closes
        closing.stdout.readline()
        if closing.stdout.readline().strip() != "closing":
            raise SystemExit("the first copy did not close")
        before = start("--say-waiting", "--wait-on")
        threading.Thread(target=log, args=("start before the stop", before), daemon=True).start()
        time.sleep(1)
        os.kill(closing.pid, signal.SIGSTOP)
        while True:
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.setblocking(False)
            try:
                s.connect(name)
            except BlockingIOError:
                s.close()
                break
            fillers.append(s)
        print(f"closing copy stopped, its backlog full after {len(fillers)} connects")
        after = start("--say-waiting", "--wait-on")
        threading.Thread(target=log, args=("start after the stop", after), daemon=True).start()
        time.sleep(1)
        used = {p.pid: cpu_seconds(p.pid) for p in (before, after) if p.poll() is None}
        measured = time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - measured
        for who, p in (("before the stop", before), ("after the stop", after)):
            if p.pid in used and p.poll() is None:
                print(f"start {who}: {100 * (cpu_seconds(p.pid) - used[p.pid]) / elapsed:.2f} % of a core "
                      f"over {elapsed:.0f} s")
            else:
                print(f"start {who}: ended meanwhile (exit {p.returncode})")
        os.kill(closing.pid, signal.SIGCONT)
        for s in fillers:
            s.close()
        closing.stdin.write("go on\n")
        closing.stdin.flush()
        closing.wait(timeout=60)
        print(f"{time.monotonic() - began:6.1f} s  the closing copy ended")
        time.sleep(5)
    finally:
        for p in processes:
            if p.poll() is None:
                os.kill(p.pid, signal.SIGCONT)
                p.kill()
            p.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

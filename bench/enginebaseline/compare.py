#!/usr/bin/env python3
"""Times Brambleway against the bare-engine baseline on the same local pages.

Both programs get the same local addresses (20 unless --pages says otherwise)
on their command line. Each page
reports its own load event to the local server (an onload beacon), so both are
measured from outside in the same way: the time from process start until the
20th page has loaded, and the resident memory of the main process then.
Also given: when the first page request reached the server, which tells the
start-up (before the engine asks for anything) from the loading itself, the
number of all the program's processes (the engine's included) and the sum of
their VmRSS (memory they share is counted in each), and the exit: the time
from SIGTERM until the process is gone. The bare engine ends at once on
SIGTERM, writing nothing; so it runs a third time with --orderly-exit, where
it deletes its pages and its cookie-keeping profile first, which is what the
engine needs to write what it holds, and the exit is compared with both.
Everything is served on 127.0.0.1. Usage:
    compare.py [--pages N] BASELINE_BINARY BRAMBLEWAY_BINARY [pairs]
The default is 21 pairs: with only a few, a change of the machine's speed
during the runs can decide the result.
"""
import argparse
import http.server
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

# How many pages each program opens; set from --pages before the first run.
PAGES = 20


class Beacons:
    def __init__(self):
        self.lock = threading.Lock()
        self.loaded = set()
        self.done = threading.Event()
        self.first_request = None

    def reset(self):
        with self.lock:
            self.loaded.clear()
            self.done.clear()
            self.first_request = None

    def requested(self):
        with self.lock:
            if self.first_request is None:
                self.first_request = time.monotonic()

    def hit(self, page):
        with self.lock:
            self.loaded.add(page)
            if len(self.loaded) >= PAGES:
                self.done.set()


BEACONS = Beacons()


def page_html(i):
    paragraphs = "".join(
        f'<p>Paragraph {j} of page {i} with <a href="page{i % PAGES + 1}.html">a link</a>.</p>'
        for j in range(1, 51))
    return (f"<!doctype html><html><head><meta charset=utf-8><title>Page {i}</title></head>"
            f"<body onload=\"fetch('/loaded?{i}')\"><h1>Page {i}</h1>{paragraphs}</body></html>")


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/loaded?"):
            BEACONS.hit(self.path.split("?", 1)[1])
            body = b""
            ctype = "text/plain"
        elif self.path.startswith("/page") and self.path.endswith(".html"):
            BEACONS.requested()
            body = page_html(int(self.path[5:-5])).encode()
            ctype = "text/html; charset=utf-8"
        else:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class QuietServer(http.server.ThreadingHTTPServer):
    # A program ended in the middle of an answer (a site icon) is no fault.
    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], (BrokenPipeError, ConnectionResetError)):
            super().handle_error(request, client_address)


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def tree_rss_kib(root):
    """VmRSS of the process and all its descendants (the engine's processes)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                ppid = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(ppid, []).append(int(entry))
    total, count, pending = 0, 0, [root]
    while pending:
        pid = pending.pop()
        try:
            total += rss_kib(pid)
            count += 1
        except OSError:
            continue
        pending.extend(children.get(pid, []))
    return total, count


def run_once(binary, urls, options=()):
    home = tempfile.mkdtemp(prefix="bw-bench-")
    runtime = os.path.join(home, "run")
    os.makedirs(runtime, mode=0o700)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"),
               XDG_CONFIG_HOME=os.path.join(home, "config"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "offscreen"))
    BEACONS.reset()
    start = time.monotonic()
    proc = subprocess.Popen([binary, *options] + urls, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not BEACONS.done.wait(120):
            raise RuntimeError(f"{binary}: pages did not load")
        seconds = time.monotonic() - start
        first = BEACONS.first_request - start
        rss = rss_kib(proc.pid)
        tree = tree_rss_kib(proc.pid)
    finally:
        # A blocking wait, with a timer for the one that does not end: a
        # wait with a time-out polls at doubling intervals and would round
        # the exit up to 16, 32 or 64 ms.
        killer = threading.Timer(20, proc.kill)
        killer.start()
        asked = time.monotonic()
        proc.send_signal(signal.SIGTERM)
        proc.wait()
        exit_seconds = time.monotonic() - asked
        killer.cancel()
        shutil.rmtree(home, ignore_errors=True)
    return seconds, rss, first, tree, exit_seconds


def main():
    global PAGES
    parser = argparse.ArgumentParser(description=__doc__.split("\n", 1)[0])
    parser.add_argument("--pages", type=int, default=20, help="pages each program opens (default 20)")
    parser.add_argument("baseline")
    parser.add_argument("brambleway")
    parser.add_argument("pairs", type=int, nargs="?", default=21)
    args = parser.parse_args()
    if args.pages < 1 or args.pairs < 1:
        parser.error("--pages and pairs must be at least 1")
    PAGES = args.pages
    baseline, brambleway, runs = args.baseline, args.brambleway, args.pairs
    server = QuietServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    urls = [f"http://127.0.0.1:{server.server_port}/page{i}.html" for i in range(1, PAGES + 1)]
    # They run in turn, so that a change of the machine's speed during the
    # runs reaches all; each pair gives a ratio of its own.
    for binary in (baseline, brambleway):
        run_once(binary, urls)  # warm the file cache
    pairs = [(run_once(baseline, urls), run_once(brambleway, urls), run_once(baseline, urls, ["--orderly-exit"]))
             for _ in range(runs)]
    server.shutdown()
    results = {}
    for name, index in (("baseline", 0), ("brambleway", 1), ("orderly", 2)):
        seconds = statistics.median(pair[index][0] for pair in pairs)
        rss = statistics.median(pair[index][1] for pair in pairs)
        first = statistics.median(pair[index][2] for pair in pairs)
        tree_rss = statistics.median(pair[index][3][0] for pair in pairs)
        processes = statistics.median(pair[index][3][1] for pair in pairs)
        exit_seconds = statistics.median(pair[index][4] for pair in pairs)
        results[name] = (seconds, rss, exit_seconds, first)
        print(f"{name:10s} pages={PAGES} median_seconds={seconds:.3f} median_vmrss_mib={rss / 1024:.1f} "
              f"median_first_request_seconds={first:.3f} median_exit_seconds={exit_seconds:.3f} "
              f"all_processes: median_count={processes:.0f} median_vmrss_sum_mib={tree_rss / 1024:.0f}")
    (bs, br, be, bf), (os_, or_, oe, of) = results["baseline"], results["brambleway"]
    orderly_exit = results["orderly"][2]
    ratios = sorted(ours[0] / base[0] for base, ours, _ in pairs)
    # One page leaves no loading to hide the start-up behind: a little more room.
    limit = 1.00 if PAGES > 1 else 1.03
    print(f"pages={PAGES} time ratio brambleway/baseline = {os_ / bs:.2f} (limit {limit:.2f}); "
          f"pair by pair: median {statistics.median(ratios):.2f}, {ratios[0]:.2f} to {ratios[-1]:.2f}")
    print(f"first request brambleway-baseline = {(of - bf) * 1000:.0f} ms")
    print(f"memory difference brambleway-baseline = {(or_ - br) / 1024:.1f} MiB (limit 20)")
    print(f"exit ratio brambleway/baseline = {oe / be:.2f} (limit 2.00); "
          f"against the baseline ending in order = {oe / orderly_exit:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

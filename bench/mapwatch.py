"""Timestamps the MapNotify events of top-level windows as the X server reports them (watched
with xev), so that "window mapped" means what the user sees, whatever toolkit drew it."""
import subprocess, threading, time


class MapWatcher:
    def __init__(self):
        self.events = []
        self.proc = subprocess.Popen(['xev', '-root', '-event', 'substructure'], stdout=subprocess.PIPE, text=True, bufsize=1)
        threading.Thread(target=self._read, daemon=True).start()
        time.sleep(0.3)  # xev has to select the events before the first program starts

    def _read(self):
        for line in self.proc.stdout:
            if line.startswith('MapNotify'):
                self.events.append(time.monotonic())

    def since(self, t0):
        return [t for t in self.events if t >= t0]

    def first_since(self, t0, timeout=60):
        """Seconds from t0 to the first map after it; NaN when none comes within timeout."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            maps = self.since(t0)
            if maps:
                return maps[0] - t0
            time.sleep(0.005)
        return float('nan')

    def close(self):
        self.proc.terminate()

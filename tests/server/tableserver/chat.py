"""The table's chat server for the tests: the platform's chat control
connects to it and sends each line its player says, one GBK line ending
in a line feed. A line is printed ("chat heard: ...") and answered by the
first computer seat, "[<user>]：收到 <line>", as the chat server sends lines
it relays: speaker in brackets, full-width colon, message."""

import socket
import threading


class ChatServer:
    def __init__(self, speaker):
        # speaker() -> the user name of the seat that answers, or None
        self.speaker = speaker
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.port = self.listener.getsockname()[1]
        self.lock = threading.Lock()

    def start(self):
        threading.Thread(target=self._accept, daemon=True).start()

    def _accept(self):
        while True:
            try:
                conn, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self._serve, args=(conn,), daemon=True).start()

    def _serve(self, conn):
        pending = b""
        with conn:
            while True:
                try:
                    data = conn.recv(4096)
                except OSError:
                    return
                if not data:
                    return
                pending += data
                while b"\n" in pending:
                    raw, pending = pending.split(b"\n", 1)
                    line = raw.rstrip(b"\r").decode("gbk", errors="replace")
                    if not line:
                        continue
                    with self.lock:
                        print("chat heard: %s" % line, flush=True)
                    who = self.speaker()
                    if who:
                        answer = "[%s]：收到 %s\n" % (who, line)
                        try:
                            conn.sendall(answer.encode("gbk", errors="replace"))
                        except OSError:
                            return

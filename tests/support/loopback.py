"""What the loopback servers of the tests share: a free port, and a port that accepts connections and never
answers."""
import socket
import threading


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def silent_server():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen(8)

    def hold():
        held = []
        while True:
            conn, _ = s.accept()
            held.append(conn)  # never answered, closed when the peer ends

    threading.Thread(target=hold, daemon=True).start()
    return s.getsockname()[1]

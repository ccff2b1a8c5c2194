"""Real SOCKS servers for the tests, on 127.0.0.1: microsocks (SOCKS 5,
once without authentication and once with a user name and password) and
dante (SOCKS 4, and SOCKS 5 with a user name and password checked against
the system's users).

    with RealSocksServers(workdir) as env:
        ...  # env holds KEL_SOCKS_* variables for the test program

or, from a test's command line,

    socks_servers.py -- PROGRAM [ARGS...]

which runs PROGRAM with those variables in its environment and exits with
its exit code.

Each server has its own configuration in workdir and lives no longer than
the with-block, nor than a time limit should the block never end. Dante
checks system users, so a throw-away user is made for it and removed
afterwards; that needs root, and without it dante is not started and its
variables are left out (the tests that need it say so and skip).

Variables: KEL_SOCKS_MICRO_PORT, KEL_SOCKS_MICRO_AUTH_PORT,
KEL_SOCKS_DANTE_PORT, KEL_SOCKS_USER and KEL_SOCKS_PASSWORD (the
credentials of both authenticating servers).
"""

import os
import secrets
import shutil
import socket
import subprocess
import time

from peer import closed_port, log

# The servers are stopped by the with-block; this only bounds them should
# the process that started them die first.
LIFETIME_SECONDS = 900


def _wait_listening(port, proc, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if proc.poll() is not None:
            return False
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.5).close()
            return True
        except OSError:
            time.sleep(0.05)
    return False


def _need(program):
    path = shutil.which(program) or shutil.which(program, path="/usr/sbin:/sbin")
    if path is None:
        raise RuntimeError("%s is not installed (scripts/setup installs it)" % program)
    return path


class RealSocksServers:
    def __init__(self, workdir):
        self.workdir = workdir
        self.procs = []
        self.user = None
        self.env = {}

    def _start(self, name, argv, port):
        log_path = os.path.join(self.workdir, name + ".out")
        out = open(log_path, "wb")
        proc = subprocess.Popen(["timeout", str(LIFETIME_SECONDS)] + argv, stdout=out, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL, start_new_session=True)
        out.close()
        self.procs.append(proc)
        if not _wait_listening(port, proc):
            with open(log_path, errors="replace") as f:
                raise RuntimeError("%s did not start on port %d: %s" % (name, port, f.read()[-2000:]))
        log(name, "listening on", port)

    def _make_user(self, name):
        if os.geteuid() != 0:
            log("not root: no throw-away user, dante is not started")
            return False
        subprocess.run(["userdel", name], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["useradd", "--no-create-home", "--no-user-group", "--shell", "/usr/sbin/nologin", name],
                       check=True)
        self.user = name
        subprocess.run(["chpasswd"], input=("%s:%s\n" % (name, self.password)).encode(), check=True)
        return True

    def _start_dante(self):
        port = closed_port()
        conf = os.path.join(self.workdir, "danted.conf")
        with open(conf, "w") as f:
            f.write("\n".join([
                "logoutput: %s" % os.path.join(self.workdir, "danted.log"),
                "internal: 127.0.0.1 port = %d" % port,
                "external: 127.0.0.1",
                # SOCKS 5 clients that offer a user name must use it; SOCKS 4
                # has no authentication.
                "socksmethod: username none",
                "clientmethod: none",
                "user.privileged: root",
                "user.unprivileged: nobody",
                "client pass {", "    from: 127.0.0.1/32 to: 0.0.0.0/0", "}",
                "socks pass {", "    from: 127.0.0.1/32 to: 0.0.0.0/0", "    command: connect", "    protocol: tcp", "}",
                "",
            ]))
        self._start("danted", [_need("danted"), "-f", conf, "-N", "1",
                               "-p", os.path.join(self.workdir, "danted.pid")], port)
        self.env["KEL_SOCKS_DANTE_PORT"] = str(port)

    def __enter__(self):
        os.makedirs(self.workdir, exist_ok=True)
        os.chmod(self.workdir, 0o755)  # dante's unprivileged processes look in it
        self.password = "Kel-" + secrets.token_hex(6)
        name = "kelsocks%d" % os.getpid()
        try:
            # microsocks takes its settings on the command line; it has no
            # configuration file.
            micro = _need("microsocks")
            port = closed_port()
            self._start("microsocks", [micro, "-i", "127.0.0.1", "-p", str(port)], port)
            self.env["KEL_SOCKS_MICRO_PORT"] = str(port)
            port = closed_port()
            self._start("microsocks-auth", [micro, "-i", "127.0.0.1", "-p", str(port),
                                            "-u", name, "-P", self.password], port)
            self.env["KEL_SOCKS_MICRO_AUTH_PORT"] = str(port)
            self.env["KEL_SOCKS_USER"] = name
            self.env["KEL_SOCKS_PASSWORD"] = self.password
            if self._make_user(name):
                self._start_dante()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self.env

    def __exit__(self, *exc):
        for proc in self.procs:
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, 15)
                except ProcessLookupError:
                    pass
        for proc in self.procs:
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(proc.pid, 9)
                proc.wait()
        self.procs = []
        if self.user is not None:
            subprocess.run(["userdel", self.user], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.user = None
        return False


def main(argv):
    from peer import program, run_program
    import sys
    import tempfile
    cmd = program(argv, __doc__)
    if cmd is None:
        return 2
    with tempfile.TemporaryDirectory(prefix="kel_socks_") as workdir:
        with RealSocksServers(workdir) as socks_env:
            env = dict(os.environ)
            env.update(socks_env)
            return run_program(cmd, env, timeout=570)


if __name__ == "__main__":
    import sys
    sys.exit(main(sys.argv))

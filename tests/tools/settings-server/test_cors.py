"""The settings server lets a page from another origin read its answers, errors included, unless told not to."""
import os
import subprocess
import unittest
import urllib.error
import urllib.request

SERVER = os.environ.get("SETTINGS_SERVER", "")
APPS = os.environ.get("SETTINGS_APPS", "")
QUERY = "/appInfo/mobileClient?platform=android&bundleId=com.trailtown.game"


class Server:
    def __init__(self, *args):
        self.proc = subprocess.Popen([SERVER, "--apps", APPS, "--port", "0", *args],
                                     stdout=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline().strip()
        if not line.startswith("listening on "):
            self.proc.kill()
            raise AssertionError("no listening line: %r" % line)
        self.base = "http://" + line[len("listening on "):]

    def get(self, target):
        try:
            with urllib.request.urlopen(self.base + target, timeout=10) as answer:
                return answer.status, answer.headers.get("Access-Control-Allow-Origin")
        except urllib.error.HTTPError as e:
            return e.code, e.headers.get("Access-Control-Allow-Origin")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.proc.kill()
        self.proc.wait()


class CorsTest(unittest.TestCase):
    CASES = [
        ("an answer", [], QUERY, 200, "*"),
        ("a forced status", ["--status", "404"], QUERY, 404, "*"),
        ("an unknown app", [], "/appInfo/mobileClient?platform=android&bundleId=no.such.app", 404, "*"),
        ("a broken body", ["--broken-body", "invalid-json"], QUERY, 200, "*"),
        ("turned off", ["--cors", "off"], QUERY, 200, None),
    ]

    def test_cases(self):
        for name, args, target, status, origin in self.CASES:
            with self.subTest(name), Server(*args) as server:
                self.assertEqual(server.get(target), (status, origin))

    def test_a_bad_value_is_refused(self):
        run = subprocess.run([SERVER, "--apps", APPS, "--cors", "maybe"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("--cors needs on or off", run.stderr)


if __name__ == "__main__":
    unittest.main()

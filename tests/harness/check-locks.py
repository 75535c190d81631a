#!/usr/bin/env python3
"""The tests that share a loopback peer's state hold its resource lock: the collectors' records
(counted by tests) and the package path's mode (changed by tests). Reads CTest's own view of the
tests and checks every test of each program below.
  check-locks.py BUILD_DIR
"""
import json
import os
import subprocess
import sys

# program: (locks its tests must hold, why)
REQUIRED = {
    "foundation_net_tests": ({"analytics_collectors", "package_path"},
                             "counts the datagrams the collector records; fetches the package"),
    "analytics_net_tests": ({"analytics_collectors"}, "sends events to the collectors and counts them"),
    "http_net_tests": ({"analytics_collectors"}, "changes how the HTTPS collector answers"),
    "main_window_gui_tests": ({"analytics_collectors", "package_path"},
                              "the real window sends its events and asks for the package's size"),
    "main_window_machine_tests": ({"analytics_collectors", "package_path"}, "the real window, as above"),
    "app_process_tests": ({"analytics_collectors", "package_path"}, "the real program's window, as above"),
    "e2e_installer_tests": ({"analytics_collectors", "package_path"},
                            "counts the road's events; changes the package path"),
    "deploy_probe_tests": ({"package_path"}, "asks the package path for the good package"),
    "deploy_download_tests": ({"package_path"}, "downloads the good package"),
    "deploy_cp936_tests": ({"package_path"}, "downloads the good package"),
}


def main():
    build = sys.argv[1]
    shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], check=True,
                           capture_output=True, text=True).stdout
    tests = json.loads(shown)["tests"]
    seen = {name: 0 for name in REQUIRED}
    failed = False
    for test in tests:
        command = test.get("command") or []
        program = next((os.path.basename(part)[:-4] for part in command if part.endswith(".exe")), None)
        if program not in REQUIRED:
            continue
        seen[program] += 1
        locks = set()
        for prop in test.get("properties", []):
            if prop["name"] == "RESOURCE_LOCK":
                locks.update(prop["value"])
        need, why = REQUIRED[program]
        if not need <= locks:
            print("%s (%s): lacks %s (%s)" % (test["name"], program, ", ".join(sorted(need - locks)), why))
            failed = True
    for program, count in seen.items():
        if count == 0:
            print("%s: no test of it is known to CTest" % program)
            failed = True
        else:
            print("%s: %d tests hold %s" % (program, count, ", ".join(sorted(REQUIRED[program][0]))))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

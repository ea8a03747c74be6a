#!/usr/bin/env python3
"""Counts how many small changes of the GPDC and Strigle curves the tests catch.

Each of the 60 curve-fit coefficients (the tables gpdc_coef and strigle_coef),
each constant of the GPDC flood line and each constant of the Kister & Gill
flood pressure drop is raised by 2 % in turn, in a scratch copy of the tree
(the files that git knows, as they are in the working tree now). The copy is
built once, then for each change only the changed file is rebuilt and the test
programs run; a change is caught when a test program fails. Not part of CI:
it takes some minutes. Uses ccache where the machine has it; the scratch copy
goes when the script ends, unless --keep.

    scripts/curve_mutations.py [--targets engine_tests charts_tests]
                               [--filter GTEST_FILTER] [--percent 2] [--keep]

--filter passes a --gtest_filter to every test program, e.g. to count what the
published reference rows alone catch. Prints one line per change and the count.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(cmd, cwd, quiet=True):
    return subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE if quiet else None,
                          stderr=subprocess.STDOUT if quiet else None, text=True)


def copy_tree(dest):
    files = subprocess.run(["git", "ls-files", "-z"], cwd=ROOT, check=True,
                           stdout=subprocess.PIPE).stdout.split(b"\0")
    for f in files:
        if not f:
            continue
        rel = f.decode()
        src = os.path.join(ROOT, rel)
        if not os.path.isfile(src):
            continue
        os.makedirs(os.path.dirname(os.path.join(dest, rel)), exist_ok=True)
        shutil.copy2(src, os.path.join(dest, rel))
    # Untracked new files beside the tracked ones (a test not yet committed).
    extra = subprocess.run(["git", "ls-files", "-z", "--others", "--exclude-standard"], cwd=ROOT,
                           check=True, stdout=subprocess.PIPE).stdout.split(b"\0")
    for f in extra:
        rel = f.decode()
        if rel and os.path.isfile(os.path.join(ROOT, rel)):
            os.makedirs(os.path.dirname(os.path.join(dest, rel)), exist_ok=True)
            shutil.copy2(os.path.join(ROOT, rel), os.path.join(dest, rel))


NUMBER = re.compile(r"-?\d+\.\d+(?:[eE][-+]?\d+)?")


def scaled(literal, factor):
    return repr(float(literal) * factor)


def table_mutations(path, name, factor):
    """(label, path, new text) for each number of the table `name`."""
    text = open(path).read()
    m = re.search(name + r"\{\{(.*?)\}\};", text, re.S)
    if not m:
        sys.exit(f"no table {name} in {path}")
    body_start = m.start(1)
    out = []
    numbers = list(NUMBER.finditer(m.group(1)))
    if len(numbers) != 30:
        sys.exit(f"{name}: {len(numbers)} numbers, not 30")
    for i, n in enumerate(numbers):
        a, b = body_start + n.start(), body_start + n.end()
        new = text[:a] + scaled(n.group(0), factor) + text[b:]
        out.append((f"{name} curve {i // 5 + 1} c{i % 5}", path, new))
    return out


def literal_mutation(path, label, pattern, factor, drop=None):
    """Scales the number in group 1 of the one match of pattern."""
    text = open(path).read()
    found = list(re.finditer(pattern, text))
    if len(found) != 1:
        sys.exit(f"{label}: {len(found)} matches of {pattern!r} in {path}")
    g = found[0]
    new = text[:g.start(1)] + scaled(g.group(1), factor) + text[g.end(1):]
    if drop:
        new = re.sub(drop, "", new)
    return (label, path, new)


def mutations(src, factor):
    gpdc = os.path.join(src, "engine", "gpdc.cpp")
    strigle = os.path.join(src, "engine", "kg_strigle.cpp")
    out = table_mutations(gpdc, "gpdc_coef", factor)
    out += table_mutations(strigle, "strigle_coef", factor)
    # Flood line 32.2 x exp((-0.1069 X - 1.035) X - 3.8897): the signs stand
    # outside the literals, so scaling the literal scales the constant.
    flood = r"32\.2 \* std::exp\(\(\(-0\.1069 \* x\) - 1\.035\) \* x - 3\.8897\)"
    for label, lit in (("flood 32.2", r"(32\.2)"), ("flood -0.1069", r"(0\.1069)"),
                       ("flood -1.035", r"(1\.035)"), ("flood -3.8897", r"(3\.8897)")):
        text = open(gpdc).read()
        whole = re.search(flood, text)
        if not whole:
            sys.exit("flood line not found in gpdc.cpp")
        inner = re.search(lit, whole.group(0))
        a, b = whole.start() + inner.start(1), whole.start() + inner.end(1)
        out.append((label, gpdc, text[:a] + scaled(inner.group(1), factor) + text[b:]))
    # Kister & Gill 0.12 Fp^0.7 inH2O/ft: the factor 0.12 x 8.175 and the exponent.
    out.append(literal_mutation(strigle, "Kister & Gill 0.12",
                                r"kister_gill_factor = (0\.9810000000000001);", factor,
                                drop=r"static_assert\(kister_gill_factor == [^;]*;\n"))
    out.append(literal_mutation(strigle, "Kister & Gill exponent 0.7",
                                r"std::pow\(fp, (0\.7)\)", factor))
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--targets", nargs="+", default=["engine_tests"])
    ap.add_argument("--filter", default=None)
    ap.add_argument("--percent", type=float, default=2.0)
    ap.add_argument("--keep", action="store_true")
    args = ap.parse_args()
    factor = 1.0 + args.percent / 100.0

    work = tempfile.mkdtemp(prefix="kyv_curve_mutations_")
    # A stop by kill goes through the cleanup below as an interrupt does.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        return run_in(work, args, factor)
    finally:
        if args.keep:
            print("scratch tree kept in", work)
        else:
            shutil.rmtree(work, ignore_errors=True)


def run_in(work, args, factor):
    src, build = os.path.join(work, "src"), os.path.join(work, "build")
    copy_tree(src)
    gui = "ON" if any(t != "engine_tests" for t in args.targets) else "OFF"
    configure = ["cmake", "-S", src, "-B", build, "-G", "Ninja", f"-DKYV_GUI={gui}", "-DKYV_BENCH=OFF"]
    # ccache, where the machine has it, makes the rebuilds of the unchanged files cheap.
    if shutil.which("ccache"):
        configure.append("-DCMAKE_CXX_COMPILER_LAUNCHER=ccache")
    cfg = run(configure, cwd=work)
    if cfg.returncode != 0:
        sys.exit("the copy does not configure:\n" + cfg.stdout[-3000:])

    exe = {"engine_tests": "tests/engine/engine_tests", "charts_tests": "tests/charts/charts_tests"}
    jobs = str(len(os.sched_getaffinity(0)))  # as nproc counts them

    def tests_fail(which):
        b = run(["cmake", "--build", build, "--parallel", jobs, "--target"] + args.targets, cwd=work)
        if b.returncode != 0:
            sys.exit(f"the {which} copy does not build:\n" + b.stdout[-3000:])
        env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen")
        for t in args.targets:
            cmd = [os.path.join(build, exe.get(t, t)), "--gtest_brief=1"]
            if args.filter:
                cmd.append("--gtest_filter=" + args.filter)
            r = subprocess.run(cmd, cwd=os.path.dirname(cmd[0]), env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.STDOUT, text=True)
            if r.returncode != 0:
                failed = sorted(set(re.findall(r"\[  FAILED  \] (\S+)", r.stdout)))
                return f"{t}: " + (", ".join(failed) if failed else f"exit {r.returncode}")
        return None

    base = tests_fail("unchanged")
    if base:
        sys.exit(f"the unchanged copy already fails: {base}")

    caught = 0
    todo = mutations(src, factor)
    for label, path, new in todo:
        old = open(path).read()
        with open(path, "w") as f:
            f.write(new)
        why = tests_fail("changed")
        with open(path, "w") as f:
            f.write(old)
        caught += why is not None
        print(f"{'caught' if why else 'MISSED'}  {label}" + (f"  <- {why}" if why else ""), flush=True)
    print(f"{caught} of {len(todo)} changes of +{args.percent:g} % fail a test "
          f"({', '.join(args.targets)}{', filter ' + args.filter if args.filter else ''})")
    return 0 if caught == len(todo) else 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/python3
"""Renders the sample albums' photos with POV-Ray, one render per core, into
data/samples/<album>/<section>/ as JPEG (quality 85). Existing pictures are kept unless
--force is given, so a rerun only fills what is missing."""
import argparse
import concurrent.futures
import os
import subprocess
import sys

sys.dont_write_bytecode = True
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import photo_list  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
SCENES = os.path.join(HERE, "scenes")
SAMPLES = os.path.join(ROOT, "data", "samples")


def render(job, work, force):
    album, section, scene, variant, name, (width, height) = job
    target = os.path.join(SAMPLES, album, section, name)
    if os.path.exists(target) and not force:
        return target + " (kept)"
    os.makedirs(os.path.dirname(target), exist_ok=True)
    png = os.path.join(work, "%s-%d.png" % (scene, variant))
    subprocess.run(["povray", "-D", "-V", "+W%d" % width, "+H%d" % height, "+A0.2", "+AM2", "+R2",
                    "+L" + SCENES, "Declare=Variant=%d" % variant, "+O" + png,
                    os.path.join(SCENES, scene + ".pov")],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["convert", png, "-strip", "-quality", "85", "-sampling-factor", "2x2", target], check=True)
    os.remove(png)
    return target


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--force", action="store_true")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            for done in pool.map(lambda job: render(job, work, args.force), photo_list.photos()):
                print(done, flush=True)


if __name__ == "__main__":
    main()

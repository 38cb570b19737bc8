"""Runs the recipes that make every picture, skeleton, sound, video and demo lesson.

    generate.py FOLDER [RECIPE...]

A recipe is a file in recipes/ with a function `build(out)`; a file whose name starts with "_" only serves others.
Recipes run in parallel, and only when they, the recipes they import or the kit have changed. Their results are kept
in FOLDER/.cache, or in $TUMBO_CONTENT_CACHE where several checkouts share them, and linked into FOLDER.
"""

import hashlib
import importlib
import json
import os
import re
import shutil
import sys
import tempfile
import traceback
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

sys.dont_write_bytecode = True

HERE = Path(__file__).resolve().parent
RECIPES = HERE / "recipes"
RECIPE_IMPORT = re.compile(r"^from recipes(?:\.(\w+) import| import ([\w, ]+))", re.MULTILINE)


def sources(name, found):
    """Adds the recipe's file, and those of the recipes it imports, to `found`."""
    file = RECIPES / f"{name}.py"
    if file.exists() and file not in found:
        found.add(file)
        for module, modules in RECIPE_IMPORT.findall(file.read_text(encoding="utf-8")):
            for imported in (module or modules).split(","):
                sources(imported.split()[0], found)
    return found


def fingerprint(name):
    digest = hashlib.sha256()
    for file in sorted(sources(name, set((HERE / "kit").glob("*.py")))):
        digest.update(file.read_bytes())
    return f"{name}-{digest.hexdigest()[:16]}"


def cook(name, result):
    """Runs one recipe. The folder `result` appears whole or not at all."""
    from kit.output import Output

    scratch = Path(tempfile.mkdtemp(dir=result.parent))
    try:
        importlib.import_module(f"recipes.{name}").build(Output(scratch, name))
        scratch.chmod(0o755)
        if not result.exists():
            scratch.rename(result)
    except Exception:
        traceback.print_exc()
    shutil.rmtree(scratch, ignore_errors=True)


def install(results, folder, installed):
    """Makes `folder` hold the files of `results` in place of those `installed` before, and says whose each one is."""
    owners = {}
    for result in results.values():
        for path in (str(file.relative_to(result)) for file in result.rglob("*") if file.is_file()):
            if path in owners:
                sys.exit(f"{path} is made by both {owners[path]} and {result.name}")
            owners[path] = result.name
    for path in installed.keys() - owners.keys():
        (folder / path).unlink(missing_ok=True)
    by_fingerprint = {result.name: result for result in results.values()}
    for path, owner in owners.items():
        source, target = by_fingerprint[owner] / path, folder / path
        if installed.get(path) == owner and target.exists():
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        target.unlink(missing_ok=True)
        try:
            os.link(source, target)
        except OSError:
            shutil.copyfile(source, target)
    return owners


def main(folder, *only):
    folder = Path(folder).resolve()
    shared_cache = os.environ.get("TUMBO_CONTENT_CACHE")
    cache = Path(shared_cache or folder / ".cache")
    cache.mkdir(parents=True, exist_ok=True)
    folder.mkdir(parents=True, exist_ok=True)
    record = folder / ".installed.json"
    installed = json.loads(record.read_text()) if record.exists() else {}

    results = {file.stem: cache / fingerprint(file.stem) for file in sorted(RECIPES.glob("[!_]*.py"))}
    if unknown := set(only) - results.keys():
        sys.exit(f"no such recipe: {' '.join(unknown)}")
    stale = [name for name in only or results if not results[name].exists()]
    if stale:
        print("Generating", " ".join(stale), file=sys.stderr)
        with ProcessPoolExecutor() as pool:
            list(pool.map(cook, stale, [results[name] for name in stale]))

    ready = {name: result for name, result in results.items() if result.exists()}
    record.write_text(json.dumps(install(ready, folder, installed)))
    if not shared_cache:
        for outdated in set(cache.iterdir()) - set(results.values()):
            shutil.rmtree(outdated)
    if failed := [name for name in stale if name not in ready]:
        sys.exit(f"failed: {' '.join(failed)}")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(*sys.argv[1:])

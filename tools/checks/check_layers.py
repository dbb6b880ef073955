#!/usr/bin/env python3
"""Checks every #include of the tree against the layer map (tools/checks/layers.txt).

Prints one line per include that the map does not allow: the file, the line, the header and the rule it
breaks, and exits with 1 when there is any (0 when the tree keeps to the map, 2 when the map is wrong).
"""

import argparse
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path, PurePosixPath

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


class MapError(Exception):
    pass


@dataclass
class Folder:
    path: str
    kind: str  # "unit", "layer" or "private"
    line: int
    uses: list = field(default_factory=list)
    exports: list = field(default_factory=list)  # for layers: seen by the layers above too
    index: int = 0  # position in the stack, for layers
    visible_to: list = field(default_factory=list)  # for private parts


@dataclass
class LayerMap:
    roots: list = field(default_factory=list)
    folders: list = field(default_factory=list)
    system: list = field(default_factory=list)  # (prefix, allowed folders)

    def owner(self, path):
        """The folder of the map that holds path (the longest one), or None."""
        best = None
        for folder in self.folders:
            if within(path, folder.path) and (best is None or len(folder.path) > len(best.path)):
                best = folder
        return best

    def layer_of(self, folder):
        """The layer or unit a private part belongs to."""
        enclosing = [f for f in self.folders if f.kind != "private" and within(folder.path, f.path)]
        return max(enclosing, key=lambda f: len(f.path)) if enclosing else None


def within(path, folder):
    return path == folder or path.startswith(folder + "/")


def parse_map(text):
    layer_map = LayerMap()
    stack = 0
    for number, raw in enumerate(text.splitlines(), start=1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        keyword, rest = words[0], words[1:]
        if keyword == "root":
            layer_map.roots.extend(rest)
        elif keyword in ("unit", "layer"):
            folder = Folder(rest[0] if rest else "", keyword, number)
            lists = {"uses": folder.uses, "exports": folder.exports} if keyword == "layer" else {"uses": folder.uses}
            current = None
            for word in rest[1:]:
                if word in lists:
                    current = lists[word]
                elif current is None:
                    raise MapError(f"line {number}: expected '{keyword} FOLDER " +
                                   ("[exports FOLDER...] " if keyword == "layer" else "") + "[uses FOLDER...]'")
                else:
                    current.append(word)
            if not folder.path:
                raise MapError(f"line {number}: '{keyword}' needs a folder")
            if keyword == "layer":
                folder.index = stack
                stack += 1
            layer_map.folders.append(folder)
        elif keyword == "private":
            if len(rest) < 3 or rest[1] != "to":
                raise MapError(f"line {number}: expected 'private FOLDER to FOLDER...'")
            layer_map.folders.append(Folder(rest[0], "private", number, visible_to=rest[2:]))
        elif keyword == "system":
            if len(rest) < 3 or rest[1] != "to":
                raise MapError(f"line {number}: expected 'system PREFIX to FOLDER...'")
            layer_map.system.append((rest[0], rest[2:]))
        else:
            raise MapError(f"line {number}: unknown keyword '{keyword}'")
    paths = [f.path for f in layer_map.folders]
    for folder in layer_map.folders:
        if paths.count(folder.path) > 1:
            raise MapError(f"line {folder.line}: {folder.path} is in the map twice")
        if folder.kind == "private" and layer_map.layer_of(folder) is None:
            raise MapError(f"line {folder.line}: {folder.path} is inside no layer or unit")
    return layer_map


def resolve(root, source, header, roots):
    """The file a quoted include names, as a path from the root, or None for a header outside the tree."""
    candidates = [source.parent / header] + [PurePosixPath(r) / header for r in roots]
    for candidate in candidates:
        if (root / candidate).is_file():
            return normalise(candidate)
    return None


def normalise(path):
    parts = []
    for part in PurePosixPath(path).parts:
        if part == "..":
            if parts:
                parts.pop()
        elif part != ".":
            parts.append(part)
    return "/".join(parts)


def allowed_folders(layer_map, folder):
    """The folders (besides its own) that code of the folder may include, and why."""
    if folder.kind == "private":
        layer = layer_map.layer_of(folder)
        inherited, _ = allowed_folders(layer_map, layer)
        return [layer.path] + inherited, f"{folder.path} includes what {layer.path} includes"
    allowed = list(folder.uses)
    if folder.kind == "layer":
        for below in layer_map.folders:
            if below.kind == "layer" and below.index <= folder.index:
                allowed += below.exports + [below.path]
        return allowed, "a layer includes only itself, the layers before it and what it uses or they export"
    return allowed, f"{folder.path} stands alone: it includes only itself" + (
        " and " + ", ".join(folder.uses) if folder.uses else "")


def check_include(layer_map, source_folder, target):
    """None when the include is allowed, else the rule it breaks."""
    target_folder = layer_map.owner(target)
    if target_folder is None:
        return f"{target} is in no folder of the layer map"
    if target_folder is source_folder:
        return None
    if target_folder.kind == "private" and not any(within(source_folder.path, f) for f in target_folder.visible_to):
        return f"{target_folder.path} is private to " + ", ".join(target_folder.visible_to)
    allowed, rule = allowed_folders(layer_map, source_folder)
    if any(within(target, f) for f in allowed + [source_folder.path]):
        return None
    if (source_folder.kind == "layer" and target_folder.kind == "layer"
            and target_folder.index > source_folder.index):
        return f"{target_folder.path} is a layer above {source_folder.path}: {rule}"
    return f"{source_folder.path} may not include {target_folder.path}: {rule}"


def check_system(layer_map, source_folder, header):
    for prefix, folders in layer_map.system:
        if header.startswith(prefix) and not any(within(source_folder.path, f) for f in folders):
            return f"<{prefix}...> headers belong to " + ", ".join(folders)
    return None


def source_files(root, layer_map):
    top = sorted({PurePosixPath(f.path).parts[0] for f in layer_map.folders})
    for name in top:
        base = root / name
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                yield PurePosixPath(path.relative_to(root).as_posix())


def check_tree(root, layer_map):
    """Every breach of the map, as "FILE:LINE: message" lines."""
    problems = []
    for source in source_files(root, layer_map):
        folder = layer_map.owner(str(source))
        if folder is None:
            problems.append(f"{source}:1: the file is in no folder of the layer map")
            continue
        text = (root / source).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, header = match.groups()
            if kind == "<":
                rule = check_system(layer_map, folder, header)
                shown = f"<{header}>"
            else:
                target = resolve(root, source, header, layer_map.roots)
                rule = check_include(layer_map, folder, target) if target else None
                shown = f'"{header}"'
            if rule:
                problems.append(f"{source}:{number}: {shown}: {rule}")
    return problems


def main(argv):
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=here.parent.parent, help="the tree to check")
    parser.add_argument("--map", type=Path, default=here / "layers.txt", help="the layer map")
    args = parser.parse_args(argv)
    try:
        layer_map = parse_map(args.map.read_text(encoding="utf-8"))
    except (OSError, MapError) as error:
        print(f"{args.map}: {error}", file=sys.stderr)
        return 2
    problems = check_tree(args.root, layer_map)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layer check: {len(problems)} include(s) break the layer map {args.map.name}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

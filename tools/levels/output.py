"""Where the content goes and how it is written."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(os.path.dirname(os.path.dirname(HERE)), "content")
LEVELS = os.path.join(CONTENT, "levels")

_root = CONTENT  # where write() puts things: the repository's content/ unless told otherwise


def set_root(folder):
    global _root
    _root = folder


def content_path(rel):
    return os.path.join(_root, rel)


def write(rel, data):
    path = content_path(rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        # Scenes and templates compact: whitespace was over half of GamePlay.json, and the loader
        # reads every byte of it when the game starts.
        if rel.startswith(("scenes/", "templates/")):
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")


def write_files(folder, files):
    """Pictures and other bytes: name -> data, under folder (relative to the content root)."""
    for name, data in files.items():
        path = content_path(os.path.join(folder, name))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

"""Where a generator run writes: a temporary tree that mirrors the repository (content/...,
fuzz/scenes/...). Only once every piece is written is it moved over the committed files, each
by a rename, and a failure while moving puts back the files already replaced; a failure before
that leaves the committed content as it was. A check compares the tree with the committed
files instead and throws it away."""
import os
import shutil
import tempfile

PREFIX = "content.tmp-"
BACKUP_PREFIX = "content.old-"


class Staging:
    def __init__(self, root, check=False):
        self.root = root
        # A tree that will be renamed into place must sit on the same file system as the
        # content; a check's tree never moves.
        self.dir = tempfile.mkdtemp(prefix=PREFIX, dir=None if check else root)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        shutil.rmtree(self.dir, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.dir, *parts)

    def files(self):
        """Relative paths of every file written so far, sorted."""
        out = []
        for folder, _, names in os.walk(self.dir):
            for name in names:
                out.append(os.path.relpath(os.path.join(folder, name), self.dir))
        return sorted(out)

    def differences(self):
        """(relative path, what) of each written file that is not the committed one."""
        out = []
        for rel in self.files():
            committed = os.path.join(self.root, rel)
            if not os.path.isfile(committed):
                out.append((rel, "not committed"))
            elif not same_bytes(committed, self.path(rel)):
                out.append((rel, "differs"))
        return out

    def leftovers(self):
        """Committed files in the folders the run wrote that it did not write (a level or a
        picture the generator no longer makes); hand-written notes (*.md) are not counted."""
        written = set(self.files())
        out = []
        for folder in sorted({os.path.dirname(rel) for rel in written}):
            committed = os.path.join(self.root, folder)
            if not os.path.isdir(committed):
                continue
            for name in sorted(os.listdir(committed)):
                rel = os.path.join(folder, name)
                if (os.path.isfile(os.path.join(committed, name)) and rel not in written
                        and not name.endswith(".md")):
                    out.append((rel, "no longer generated"))
        return out

    def commit(self):
        """Move every written file over its committed one; all of them or none."""
        backup = tempfile.mkdtemp(prefix=BACKUP_PREFIX, dir=self.root)
        done = []  # (committed path, its backup or None, whether the new file is in place)
        try:
            for rel in self.files():
                target = os.path.join(self.root, rel)
                kept = None
                if os.path.exists(target):
                    kept = os.path.join(backup, rel)
                    os.makedirs(os.path.dirname(kept), exist_ok=True)
                    os.replace(target, kept)
                done.append([target, kept, False])
                os.makedirs(os.path.dirname(target), exist_ok=True)
                os.replace(self.path(rel), target)
                done[-1][2] = True
        except BaseException:
            try:
                restore(done)
            except OSError as e:
                raise RuntimeError("could not put the committed files back; they are in %s" % backup) from e
            shutil.rmtree(backup, ignore_errors=True)
            raise
        shutil.rmtree(backup, ignore_errors=True)


def restore(done):
    for target, kept, placed in reversed(done):
        if kept is not None:
            os.replace(kept, target)
        elif placed:
            os.remove(target)


def same_bytes(a, b):
    if os.path.getsize(a) != os.path.getsize(b):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()

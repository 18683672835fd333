#!/usr/bin/env python3
"""Fails when a quoted #include crosses the layering of the source folders.

Libraries, bottom to top: platform/ (a leaf) <- core/ + text/ (one library) <- values/ <- presets/ <- dsp/ <-
plugin/ <- effectbase/ <- product/ <- formats/; beside them graphics/ <- gui/ (on values/ and presets/ too),
and installer/ on gui/. A folder includes only from itself and the folders below it; its sub-folders follow
its rule. The screen (graphics/, gui/) is reached from the plug-in side only by effectbase/, product/ and
formats/; gui/ never includes dsp/, plugin/ or above; installer/ never includes the plug-in side. Tests and
benchmarks of a folder follow the folder's rule and may also use the shared test support; a fuzz target
follows the rule of what it drives (the plug-in side's entry points, or the installer's readers).

Inside effectbase/, the editors (effectbase/editors/) stand above the rest, the core: no source of the core
includes a file of effectbase/editors/ or names a class that effectbase/editors/ defines; the core reaches
its editors through its own seam (effectbase/YEffectEditorSeam.h).

Inside gui/, the rooms stand in one order, bottom to top (GUI_ROOMS): a source of gui/ includes files of its
own room and of the rooms below it only. A room is a folder; a sub-folder named in the order is a room of its
own, the others belong to their folder's room; the files directly in gui/ stand at the top. A source in a
folder of gui/ that the order does not name is refused until the folder is given its place. Tests and
benchmarks of gui/ may include any of its rooms.

  tools/check-layers.py [--root DIR]   check the tree (exit 1 and one line per crossing)
  tools/check-layers.py --self-test    prove on planted trees that crossings are found
"""

import argparse
import os
import re
import sys
import tempfile

# What each source folder may include besides itself.
BASE = {"core", "text", "platform"}
SCREEN = {"graphics", "gui"}
BELOW = {
    "platform": set(),
    "core": {"text", "platform"},
    "text": {"core", "platform"},
    "values": BASE,
    "presets": {"values"} | BASE,
    "dsp": {"presets", "values"} | BASE,
    "plugin": {"dsp", "presets", "values"} | BASE,
    "effectbase": {"plugin", "dsp", "presets", "values"} | BASE | SCREEN,
    "product": {"effectbase", "plugin", "dsp", "presets", "values"} | BASE | SCREEN,
    "formats": {"product", "effectbase", "plugin", "dsp", "presets", "values"} | BASE | SCREEN,
    "graphics": BASE,
    "gui": {"graphics", "presets", "values"} | BASE,
    "installer": {"gui", "graphics", "presets", "values"} | BASE,
}
SOURCE_FOLDERS = sorted(BELOW)
# Folders whose sub-folders mirror the source folders (tests/dsp follows dsp's rule).
MIRRORS = ("tests", "bench")
# Shared helpers of every test and benchmark executable.
SUPPORT = "support"
# The fuzz targets drive the readers of outside data; each stands where the entry points it drives stand:
# the plug-in library's (formats/), or with the installer's readers too.
FUZZ_ALLOWED = BELOW["formats"] | {"formats", "installer"}
FUZZ = "fuzz"
SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
# Rooms of a source folder that stand above the rest of it: (the folder, its room above).
ROOMS_ABOVE = [("effectbase", "effectbase/editors")]
# The rooms of gui/, bottom to top. The controls' core holds the style interface and the window-system seam;
# the plain widgets stand below the lists and menus, the widgets built on menus and text entry above them;
# the style implementations with their configuration windows and the wizard stand above the widgets and
# dialogs; the window system (holding its styles) above them; the XML loader's rows and the module at the
# top (the files directly in gui/).
GUI = "gui"
GUI_ROOMS = [
    "gui/controls",
    "gui/layouts",
    "gui/widgets",
    "gui/lists",
    "gui/menus",
    "gui/widgets/text",
    "gui/widgets/tabs",
    "gui/dialogs",
    "gui/widgets/values",
    "gui/widgets/pickers",
    "gui/widgets/piano",
    "gui/help",
    "gui/graphs",
    "gui/files",
    "gui/presets",
    "gui/widgets/colors",
    "gui/styles",
    "gui/windows",
    GUI,
]
# A class or struct defined at namespace scope (column 0, not a declaration, not a nested class).
CLASS_DEFINITION = re.compile(r'^(?:class|struct)\s+([A-Za-z_]\w*)\s*(?:final\s*)?(?::(?!:)[^;{]*)?(?:\{|$)',
                              re.MULTILINE)


def layer_of(relative):
    """The layer a repository path belongs to, as (kind, folder); kind is "src", "mirror" or None."""
    parts = relative.split("/")
    if parts[0] in BELOW:
        return "src", parts[0]
    if parts[0] in MIRRORS and len(parts) > 2:
        if parts[1] == SUPPORT:
            return "support", SUPPORT
        if parts[1] in BELOW:
            return "mirror", parts[1]
    if parts[0] == "fuzz":
        return "mirror", FUZZ
    return None, None


def resolve(root, including, name):
    """The repository path an include names: next to the including file, from the root, or from the
    including mirror folder (tests/ is on the test executables' include path)."""
    candidates = [os.path.join(os.path.dirname(including), name), name]
    top = including.split("/")[0]
    if top in MIRRORS:
        candidates.append(os.path.join(top, name))
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate.replace(os.sep, "/")
    return None


def allowed(source_kind, source_folder, target_kind, target_folder):
    if target_kind is None:
        return True
    if target_kind == "support":
        return source_kind in ("mirror", "support")
    if target_kind == "mirror" and source_kind == "src":
        return False  # a library never includes test code
    if target_folder == source_folder:
        return True
    if source_kind == "support" or source_folder == FUZZ:
        return target_folder in FUZZ_ALLOWED
    return target_folder in BELOW[source_folder]


def files_to_check(root):
    for top in SOURCE_FOLDERS + list(MIRRORS) + ["fuzz"]:
        base = os.path.join(root, top)
        for directory, _, names in os.walk(base):
            for name in sorted(names):
                if name.endswith(SUFFIXES):
                    path = os.path.relpath(os.path.join(directory, name), root)
                    yield path.replace(os.sep, "/")


def room_of(path):
    """(room above, folder) when `path` is a source of a folder that has a room above its rest, and which
    side it stands on: "room" inside the room, "rest" outside it; (None, None) otherwise."""
    for folder, room in ROOMS_ABOVE:
        if path.startswith(room + "/"):
            return room, "room"
        if path.startswith(folder + "/"):
            return room, "rest"
    return None, None


def gui_room(path):
    """The room of gui/ a repository path stands in: its place in GUI_ROOMS and the room's name; (None, None)
    outside gui/, (-1, folder) for a folder of gui/ that has no place."""
    if not path.startswith(GUI + "/"):
        return None, None
    if "/" not in path[len(GUI) + 1:]:
        return GUI_ROOMS.index(GUI), GUI
    best = None
    for room in GUI_ROOMS:
        if room != GUI and path.startswith(room + "/") and (best is None or len(room) > len(best)):
            best = room
    if best is None:
        return -1, "/".join(path.split("/")[:2])
    return GUI_ROOMS.index(best), best


def check_gui_rooms(path, line, name, target):
    """The crossing of gui's room order by one include of a source of gui/, or None."""
    place, room = gui_room(path)
    if place is None:
        return None
    if place < 0:
        return f"{path}:{line}: {room}/ has no place among the rooms of {GUI}/"
    target_place, target_room = gui_room(target)
    if target_place is None or target_place < 0 or target_place <= place:
        return None
    return f'{path}:{line}: includes "{name}" ({target_room}/ stands above {room}/ among the rooms of {GUI}/)'


def read(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
        return handle.read()


def room_classes(root, room):
    """The classes a room's headers define at namespace scope, each with the header that defines it."""
    classes = {}
    for path in files_to_check(root):
        if path.startswith(room + "/") and path.endswith((".h", ".hpp")):
            for match in CLASS_DEFINITION.finditer(read(root, path)):
                classes.setdefault(match.group(1), path)
    return classes


def check_rooms(root):
    """Every source outside a room above that names one of the room's classes, as 'file:line: message'."""
    problems = []
    for folder, room in ROOMS_ABOVE:
        classes = room_classes(root, room)
        if not classes:
            continue
        name = re.compile(r"\b(" + "|".join(sorted(map(re.escape, classes))) + r")\b")
        for path in files_to_check(root):
            if not path.startswith(folder + "/") or path.startswith(room + "/"):
                continue
            text = read(root, path)
            for match in name.finditer(text):
                line = text.count("\n", 0, match.start()) + 1
                problems.append(f'{path}:{line}: names the class {match.group(1)} of {classes[match.group(1)]} '
                                f'({room}/ stands above the rest of {folder}/)')
    return problems


def check(root):
    """Every crossing as 'file:line: message'."""
    problems = []
    for path in files_to_check(root):
        source_kind, source_folder = layer_of(path)
        if source_kind is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as handle:
            text = handle.read()
        for match in INCLUDE.finditer(text):
            name = match.group(1)
            line = text.count("\n", 0, match.start()) + 1
            target = resolve(root, path, name)
            if target is None:
                # Unresolved names still count by their first folder, so a file not yet written cannot
                # hide a crossing.
                target = name
            target_kind, target_folder = layer_of(target)
            if not allowed(source_kind, source_folder, target_kind, target_folder):
                problems.append(f'{path}:{line}: includes "{name}" ({target_folder}/ is not below '
                                f'{source_folder}/)')
            room, side = room_of(path)
            if side == "rest" and target.startswith(room + "/"):
                problems.append(f'{path}:{line}: includes "{name}" ({room}/ stands above the rest of '
                                f'{source_folder}/)')
            if source_kind == "src":
                crossing = check_gui_rooms(path, line, name, target)
                if crossing is not None:
                    problems.append(crossing)
    return problems + check_rooms(root)


# Planted trees: (including file, included file, whether the include must be refused).
SELF_TEST_CASES = [
    ("dsp/YPlanted.cpp", "plugin/YAudioPlugin.h", True),
    ("dsp/YPlanted.cpp", "gui/YControl.h", True),
    ("plugin/YPlanted.cpp", "gui/YControl.h", True),
    ("plugin/YPlanted.cpp", "formats/Module.h", True),
    ("plugin/YPlanted.cpp", "graphics/YBitmap.h", True),
    ("core/YPlanted.cpp", "dsp/YVector.h", True),
    ("text/YPlanted.cpp", "values/YValue.h", True),
    ("platform/posix/YPlanted.cpp", "core/YList.h", True),
    ("gui/YPlanted.cpp", "plugin/YValue.h", True),
    ("graphics/YPlanted.cpp", "gui/YControl.h", True),
    ("installer/YPlanted.cpp", "plugin/YAudioPlugin.h", True),
    ("installer/YPlanted.cpp", "dsp/YVector.h", True),
    ("effectbase/YPlanted.cpp", "product/YProduct.h", True),
    ("product/YPlanted.cpp", "formats/Module.h", True),
    ("core/YPlanted.cpp", "tests/support/YAllocationCounter.h", True),
    ("tests/dsp/YPlantedTest.cpp", "plugin/YAudioPlugin.h", True),
    ("bench/core/YPlantedBench.cpp", "dsp/YVector.h", True),
    ("core/YPlanted.cpp", "text/YString.h", False),
    ("text/YPlanted.cpp", "core/YList.h", False),
    ("dsp/YPlanted.cpp", "core/YList.h", False),
    ("dsp/YPlanted.cpp", "platform/posix/YPosixFile.h", False),
    ("plugin/YPlanted.cpp", "dsp/YVector.h", False),
    ("effectbase/YPlanted.cpp", "gui/YControl.h", False),
    ("formats/YPlanted.cpp", "product/YProduct.h", False),
    ("gui/YPlanted.cpp", "graphics/YBitmap.h", False),
    ("installer/YPlanted.cpp", "gui/YControl.h", False),
    ("tests/plugin/YPlantedTest.cpp", "support/YAllocationCounter.h", False),
    ("tests/plugin/YPlantedTest.cpp", "plugin/YTestDouble.h", False),
    ("tests/plugin/YPlantedTest.cpp", "dsp/YVector.h", False),
    # values/ and presets/: below the DSP side, beside the screen.
    ("gui/YPlanted.cpp", "values/YValue.h", False),
    ("gui/controls/YPlanted.cpp", "presets/YPresetManagerView.h", False),
    ("installer/YPlanted.cpp", "presets/YCategorizer.h", False),
    ("presets/YPlanted.cpp", "values/YValue.h", False),
    ("dsp/filters/YPlanted.cpp", "values/YValue.h", False),
    ("effectbase/presets/YPlanted.cpp", "presets/YPresetManagerT.h", False),
    ("gui/YPlanted.cpp", "plugin/YAudioPlugin.h", True),
    ("gui/widgets/YPlanted.cpp", "plugin/YPlugin.h", True),
    ("gui/YPlanted.cpp", "dsp/filters/YFilter.h", True),
    ("gui/YPlanted.cpp", "effectbase/YEffectPluginFacade.h", True),
    ("values/YPlanted.cpp", "plugin/parameters/YValueEnumNames.h", True),
    ("values/YPlanted.cpp", "dsp/YTempoSyncNames.h", True),
    ("values/YPlanted.cpp", "presets/YPresetBase.h", True),
    ("presets/YPlanted.cpp", "effectbase/presets/YDSPPresetOwners.h", True),
    ("presets/YPlanted.cpp", "effectbase/presets/YLFOsPresetBase.h", True),
    ("presets/YPlanted.cpp", "dsp/vector/YVector.h", True),
    ("presets/YPlanted.cpp", "gui/YControl.h", True),
    ("installer/YPlanted.cpp", "effectbase/YEffectPluginFacade.h", True),
    # Sub-folders follow their top folder.
    ("effectbase/meters/YPlanted.cpp", "effectbase/modulation/YLFO.h", False),
    ("dsp/filters/YPlanted.cpp", "plugin/YAudioPlugin.h", True),
    ("tests/effectbase/meters/YPlantedTest.cpp", "product/YProduct.h", True),
    ("tests/presets/YPlantedTest.cpp", "effectbase/YEffectPluginFacade.h", True),
    ("tests/values/YPlantedTest.cpp", "support/YTestText.h", False),
    # The effect base's editors stand above its core; the editors and the core's seam are included freely.
    ("effectbase/YPlanted.cpp", "effectbase/editors/YPluginToolbar.h", True),
    ("effectbase/state/YPlanted.cpp", "effectbase/editors/YABCDWindow.h", True),
    ("effectbase/parameters/YPlanted.h", "effectbase/editors/graphs/YSignalGeneratorEditor.h", True),
    ("effectbase/editors/YPlanted.cpp", "effectbase/YEffectEditorSeam.h", False),
    ("effectbase/editors/modulators/YPlanted.cpp", "effectbase/editors/YEnvelopeGraph.h", False),
    ("effectbase/YPlanted.cpp", "effectbase/YEffectEditorSeam.h", False),
    ("product/YPlanted.cpp", "effectbase/editors/YPluginToolbar.h", False),
    # The rooms of gui/ stand in their order: an include upward is refused, across and downward accepted.
    ("gui/controls/YPlanted.cpp", "gui/windows/YWindows.h", True),
    ("gui/controls/YPlanted.h", "gui/widgets/YButton.h", True),
    ("gui/controls/YPlanted.cpp", "gui/styles/YTexturedStyle.h", True),
    ("gui/layouts/YPlanted.cpp", "gui/widgets/YPanel.h", True),
    ("gui/widgets/YPlanted.cpp", "gui/widgets/text/YEdit.h", True),
    ("gui/widgets/values/YPlanted.cpp", "gui/presets/YPresetWindow.h", True),
    ("gui/dialogs/YPlanted.cpp", "gui/styles/YBaseStyle.h", True),
    ("gui/styles/YPlanted.cpp", "gui/windows/YWindows.h", True),
    ("gui/windows/YPlanted.cpp", "gui/YXmlLoaderRows.h", True),
    ("gui/unplaced/YPlanted.cpp", "gui/controls/YControl.h", True),
    ("gui/controls/YPlanted.cpp", "gui/controls/YWindowsCore.h", False),
    ("gui/styles/YPlanted.cpp", "gui/controls/YStyle.h", False),
    ("gui/widgets/text/YPlanted.cpp", "gui/widgets/YPanel.h", False),
    ("gui/widgets/colors/YPlanted.cpp", "gui/presets/YPresetManagerScreens.h", False),
    ("gui/windows/YPlanted.cpp", "gui/styles/YWindowsStyles.h", False),
    ("gui/YPlanted.cpp", "gui/widgets/values/YKnob.h", False),
    ("tests/gui/controls/YPlantedTest.cpp", "gui/windows/YWindows.h", False),
    ("effectbase/YPlanted.cpp", "gui/windows/YWindows.h", False),
    # Fuzz targets follow what they drive: the library's readers or the installer's.
    ("fuzz/YPlantedFuzz.cpp", "formats/Module.h", False),
    ("fuzz/YPlantedFuzz.cpp", "installer/YPackageReader.h", False),
    ("fuzz/YPlantedFuzz.cpp", "graphics/YBitmap.h", False),
]


# Planted trees of the room rule on names: (a source of the core, its text, whether it must be refused),
# beside an editor header that defines YPlantedPanel and YPlantedWindow at namespace scope and nests Part.
NAMING_EDITOR = ("effectbase/editors/YPlantedPanel.h",
                 "#pragma once\n\nclass YPlantedForward;\n\nclass YPlantedPanel : public YEventTarget\n{\npublic:\n"
                 "    class Part\n    {\n    };\n};\n\nstruct YPlantedWindow final\n{\n};\n"
                 "class YVornaxisAudioEffectPlugin::YPlantedNested : public YTimer\n{\n};\n")
NAMING_CASES = [
    ("effectbase/YPlanted.cpp", "void Build(YPlantedPanel& panel);\n", True),
    ("effectbase/state/YPlanted.h", "std::unique_ptr<YPlantedWindow> window;\n", True),
    ("effectbase/YPlanted.h", "// The easy screen (YPlantedPanel) shows it.\n", True),
    ("effectbase/YPlanted.h", "class YPlantedPanel;\n", True),
    ("effectbase/YPlanted.cpp", "YPlantedPanelist list; Part part; YPlantedForward* forward;\n", False),
    ("effectbase/YPlanted.h", "class YVornaxisAudioEffectPlugin { class YPlantedNested; };\n", False),
    ("effectbase/editors/YPlanted.cpp", "YPlantedPanel panel; YPlantedWindow window;\n", False),
    ("product/YPlanted.cpp", "YPlantedPanel panel;\n", False),
]


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as handle:
        handle.write(text)


def plant(root, including, included):
    write(root, included, "#pragma once\n")
    write(root, including, f'#include "{included}"\n')


def self_test():
    failures = []
    for including, included, refused in SELF_TEST_CASES:
        with tempfile.TemporaryDirectory() as root:
            plant(root, including, included)
            found = check(root)
        if bool(found) != refused:
            expectation = "refused" if refused else "accepted"
            failures.append(f'{including} -> "{included}" should be {expectation}: {found}')
    for source, text, refused in NAMING_CASES:
        with tempfile.TemporaryDirectory() as root:
            write(root, *NAMING_EDITOR)
            write(root, source, text)
            found = check(root)
        if bool(found) != refused:
            expectation = "refused" if refused else "accepted"
            failures.append(f'{source} holding {text.strip()!r} should be {expectation}: {found}')
    for failure in failures:
        print("check-layers self-test: " + failure, file=sys.stderr)
    if not failures:
        print(f"check-layers self-test: {len(SELF_TEST_CASES) + len(NAMING_CASES)} planted trees judged as "
              "expected")
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--self-test", action="store_true")
    arguments = parser.parse_args()
    if arguments.self_test:
        return self_test()
    problems = check(os.path.normpath(arguments.root))
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"check-layers: {len(problems)} include(s) or name(s) cross the layers", file=sys.stderr)
        return 1
    print("check-layers: every include respects the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())

"""What the converters share: reading input lines, cleaning names, numbering
actors and films, counting what happened to the input, and writing the three
files actors_graph reads (Attori.txt, FilmFiltrati.txt, Relazioni.txt).

Text is decoded as UTF-8 with undecodable bytes carried through unchanged, so
names in any other encoding come out exactly as they went in; UTF-16, which a
spreadsheet's "Unicode text" export writes, is told from its byte order mark
or its NUL bytes, decoded, and written as UTF-8.
"""
import argparse
import copy
import errno
import os
import re
import signal
import sys
from collections import Counter

ACTORS_FILE = "Attori.txt"
FILMS_FILE = "FilmFiltrati.txt"
RELATIONS_FILE = "Relazioni.txt"

_ENCODING = {"encoding": "utf-8", "errors": "surrogateescape"}
_BYTE_ORDER_MARK = "\ufeff"
_UTF16_OF_BYTE_ORDER_MARK = {b"\xff\xfe": "UTF-16LE", b"\xfe\xff": "UTF-16BE"}
_SNIFFED_BYTES = 4096
CLEANED = "cleaned: TAB, CR or LF in a name or title"
_SEPARATORS = re.compile(r"[\t\r\n]")
_INTEGER = re.compile(r"[+-]?[0-9]+")
_ID_RANGE = range(-2**31, 2**31)
_STOP_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT)
# The exit statuses, as actors_graph's where the meanings match.
USAGE_ERROR, UNWRITTEN, UNREAD, NO_MEMORY = 1, 2, 3, 5


class InputError(Exception):
    """Input that cannot be converted as it stands; the message says where."""


class OutputError(OSError):
    """The output folder or one of its files that cannot be written."""


def tool_name():
    return os.path.basename(sys.argv[0])


class _ArgumentParser(argparse.ArgumentParser):
    def error(self, message):
        """argparse's message, with the status of a usage error here (argparse's own is 2)."""
        self.print_usage(sys.stderr)
        self.exit(USAGE_ERROR, f"{self.prog}: error: {message}\n")


def argument_parser(description):
    """A parser of the tool's command line, its --help the description as written."""
    return _ArgumentParser(description=description, formatter_class=argparse.RawDescriptionHelpFormatter)


def usage_error(message):
    print(f"{tool_name()}: {message}", file=sys.stderr)
    sys.exit(USAGE_ERROR)


def utf16_of(head):
    """The UTF-16 codec of a text that starts with the bytes head, or None:
    told by its byte order mark or, without one, by a NUL byte in every other
    place, as UTF-16 text of mostly Latin letters has."""
    if head[:2] in _UTF16_OF_BYTE_ORDER_MARK:
        return _UTF16_OF_BYTE_ORDER_MARK[head[:2]]
    pairs = len(head) // 2
    nul_first, nul_second = head[0:2 * pairs:2].count(0), head[1:2 * pairs:2].count(0)
    if pairs and nul_second >= pairs / 2 and nul_first <= nul_second / 10:
        return "UTF-16LE"
    if pairs and nul_first >= pairs / 2 and nul_second <= nul_first / 10:
        return "UTF-16BE"
    return None


def _decoded_utf16(data, codec, path):
    try:
        return data.decode(codec)
    except UnicodeDecodeError as error:
        raise InputError(f"{path}: looks like {codec} but is not: {error.reason} at byte {error.start}; "
                         f"nothing written") from None


def _with_line_ends(text):
    lines = text.split("\n")
    yield from (line + "\n" for line in lines[:-1])
    if lines[-1]:
        yield lines[-1]


def input_lines(path, summary):
    """The lines of path ("-": standard input), each with its line end: lines
    end at LF only, as in actors_graph, so a lone CR stays inside its line."""
    stream = sys.stdin.buffer if path == "-" else open(path, "rb")
    with stream:
        codec = utf16_of(stream.peek(_SNIFFED_BYTES)[:_SNIFFED_BYTES])
        if codec:
            summary.note(f"decoded from {codec}; written as UTF-8")
            lines = _with_line_ends(_decoded_utf16(stream.read(), codec, path))
        else:
            lines = (raw.decode(**_ENCODING) for raw in stream)
        for number, line in enumerate(lines, 1):
            yield line.removeprefix(_BYTE_ORDER_MARK) if number == 1 else line


def without_line_end(line):
    return line.removesuffix("\n").removesuffix("\r")


def is_integer(text):
    """Whether text spells an integer, of any size."""
    return _INTEGER.fullmatch(text.strip()) is not None


def parse_id(text):
    """The signed 32-bit integer text spells, or None."""
    if not is_integer(text) or int(text) not in _ID_RANGE:
        return None
    return int(text)


class Summary:
    """What happened to the input, counted per reason, for the report on
    standard error; the first line of each reason helps finding the rest."""

    def __init__(self):
        self.prefix = ""
        self.notes = []
        self.counts = Counter()
        self.first_line = {}

    def about(self, source):
        """The same summary, its reasons marked as being about source (one of several input files)."""
        view = copy.copy(self)
        view.prefix = f"{source}: "
        return view

    def note(self, text):
        self.notes.append(self.prefix + text)

    def tally(self, reason, line_number=None, count=1):
        reason = self.prefix + reason
        self.counts[reason] += count
        if line_number is not None:
            self.first_line.setdefault(reason, line_number)

    def cleaned(self, text, line_number):
        """text without TAB, CR or LF (each becomes a space) and surrounding blanks."""
        result, replaced = _SEPARATORS.subn(" ", text)
        if replaced:
            self.tally(CLEANED, line_number)
        return result.strip()

    def report(self, read, graph, folder):
        tool = tool_name()
        lines = [f"{tool}: read {read}"] + [f"{tool}: {note}" for note in self.notes]
        for reason, count in self.counts.items():
            where = f" (first at line {self.first_line[reason]})" if reason in self.first_line else ""
            lines.append(f"{tool}: {reason}: {count}{where}")
        lines.append(f"{tool}: wrote {len(graph.actors)} actors, {len(graph.films)} films and "
                     f"{len(graph.relations)} relations to {folder}")
        print("\n".join(lines), file=sys.stderr)


class Numbering:
    """Identifiers 0, 1, 2... in order of first appearance."""

    def __init__(self):
        self.ids = {}

    def id_of(self, name):
        return self.ids.setdefault(name, len(self.ids))


class Graph:
    """Actors and films by identifier, and (film, actor) relations in input
    order, each pair once."""

    def __init__(self):
        self.actors = {}
        self.films = {}
        self.relations = []
        self._pairs = set()

    def add_relation(self, film, actor):
        """False when the pair is already there."""
        if (film, actor) in self._pairs:
            return False
        self._pairs.add((film, actor))
        self.relations.append((film, actor))
        return True

    def write(self, folder):
        """Raises OutputError when the folder or a file cannot be written."""
        try:
            os.makedirs(folder, exist_ok=True)
            _replace_together(folder, [(ACTORS_FILE, _records(self.actors)), (FILMS_FILE, _records(self.films)),
                                       (RELATIONS_FILE, (f"{f}\t{a}\n" for f, a in self.relations))])
        except OSError as error:
            raise OutputError(error.errno, error.strerror, error.filename) from None


def _records(names):
    return (f"{key}\t{names[key]}\n" for key in sorted(names))


def _replace_together(folder, files):
    """Writes each (name, lines) of files under a temporary name in folder and,
    once all are whole and no target is a folder, renames them into place:
    a run that fails or is stopped leaves the old files as they were."""
    pending = []  # (temporary, final path)
    try:
        for name, lines in files:
            path = os.path.join(folder, name)
            pending.append((f"{path}.partial-{os.getpid()}", path))
            _write_lines(pending[-1][0], lines, path)
        for _, path in pending:
            if os.path.isdir(path) and not os.path.islink(path):
                raise OSError(errno.EISDIR, os.strerror(errno.EISDIR), path)
        held_off = signal.pthread_sigmask(signal.SIG_BLOCK, _STOP_SIGNALS)  # the renames go whole
        try:
            while pending:
                os.replace(*pending[0])
                pending.pop(0)
        finally:
            signal.pthread_sigmask(signal.SIG_SETMASK, held_off)
    finally:
        for temporary, _ in pending:
            try:
                os.unlink(temporary)
            except FileNotFoundError:
                pass


def _write_lines(temporary, lines, path):
    """An error names path, the file the user asked for."""
    try:
        with open(temporary, "w", newline="", **_ENCODING) as out:
            out.writelines(lines)
    except OSError as error:
        error.filename = path
        raise


class _Stopped(Exception):
    """A stop signal, raised where the tool is so that its clean-up runs."""


def _raise_stopped(number, _frame):
    raise _Stopped(number)


def _unless_out_of_memory(unraisable):
    """Out of memory, a generator's clean-up fails too: the one line run prints says it all."""
    if not isinstance(unraisable.exc_value, MemoryError):
        sys.__unraisablehook__(unraisable)


def _fail(status, message):
    print(f"{tool_name()}: {message}", file=sys.stderr)
    sys.exit(status)


def run(convert):
    """convert(), with a file that cannot be written (status UNWRITTEN) or
    read and converted (UNREAD), or memory that runs out (NO_MEMORY),
    reported on standard error in one line. SIGINT, SIGTERM, SIGHUP and
    SIGQUIT stop it with its partial files removed, a message, and the
    signal's own status."""
    for number in _STOP_SIGNALS[1:]:  # SIGINT raises KeyboardInterrupt already
        if signal.getsignal(number) != signal.SIG_IGN:
            signal.signal(number, _raise_stopped)
    # Made now: once memory has run out, the message must not need any.
    out_of_memory = f"{tool_name()}: out of memory\n".encode()
    sys.unraisablehook = _unless_out_of_memory
    try:
        convert()
    except MemoryError:
        pass  # reported below, once the traceback and what it holds are gone
    except OutputError as error:
        _fail(UNWRITTEN, f"{error.filename}: {error.strerror}")
    except OSError as error:
        _fail(UNREAD, f"{error.filename}: {error.strerror}")
    except InputError as error:
        _fail(UNREAD, error)
    except (KeyboardInterrupt, _Stopped) as stop:
        number = stop.args[0] if isinstance(stop, _Stopped) else signal.SIGINT
        print(f"{tool_name()}: stopped ({signal.strsignal(number)})", file=sys.stderr)
        signal.signal(number, signal.SIG_DFL)
        os.kill(os.getpid(), number)
    else:
        return
    os.write(sys.stderr.fileno(), out_of_memory)
    os._exit(NO_MEMORY)

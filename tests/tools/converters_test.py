#!/usr/bin/env python3
"""The converters in tools/, run as a user runs them: the three files they
write (byte for byte), their summary on standard error, their errors, and the
program itself on a converted folder.

Usage: converters_test.py ACTORS_GRAPH
"""
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))
from graph_files import ACTORS_FILE, FILMS_FILE, RELATIONS_FILE  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from stop_while_writing import stop_while_writing, stopped_text  # noqa: E402

FILES = (ACTORS_FILE, FILMS_FILE, RELATIONS_FILE)

program = None


def run_tool(tool, *arguments, cwd, stdin=b"", preexec_fn=None):
    return subprocess.run([str(TOOLS / tool), *arguments], cwd=cwd, input=stdin, capture_output=True,
                          preexec_fn=preexec_fn)


def ranked_lines(path):
    """The lines of a result file, equal scores in identifier order: which of
    two tied actors the workers rank first depends on their timing."""
    lines = path.read_bytes().splitlines()
    return sorted(lines, key=lambda line: (-float(line.split(b"\t")[2]), int(line.split(b"\t")[0])))


def written(folder):
    return tuple((Path(folder) / name).read_bytes() for name in FILES)


class Scratch(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.dir = Path(scratch.name)

    def convert(self, tool, input_name, content, *options):
        (self.dir / input_name).write_bytes(content)
        done = run_tool(tool, input_name, "--out", "out", *options, cwd=self.dir)
        self.assertEqual(done.returncode, 0, done.stderr)
        return written(self.dir / "out"), done.stderr.decode()


class CastLists(Scratch):
    def test_numbers_by_first_appearance_cleans_and_drops(self):
        casts = (b"The Glass Orchard (2004)/Mira Vell/Tomas Quill\n"
                 b"\n"
                 b"Salt Then Honey (1999)/ Tomas Quill /Ines\tDaro//Ren\xe9e Olm/\r\n"
                 b"   \n"
                 b"/Nobody Here\n"
                 b"A Quiet Ferry (2011)\n"
                 b"The Glass Orchard (2004)/Mira Vell/Odd\rMarrow\n"
                 b"Lantern Row")
        files, summary = self.convert("cast_lists_to_graph", "casts.txt", casts)
        self.assertEqual(files, (
            b"0\tMira Vell\n1\tTomas Quill\n2\tInes Daro\n3\tRen\xe9e Olm\n4\tOdd Marrow\n",
            b"0\tThe Glass Orchard (2004)\n1\tSalt Then Honey (1999)\n2\tA Quiet Ferry (2011)\n3\tLantern Row\n",
            b"0\t0\n0\t1\n1\t1\n1\t2\n1\t3\n0\t4\n",
        ))
        self.assertEqual(summary, (
            "cast_lists_to_graph: read 8 lines from casts.txt\n"
            "cast_lists_to_graph: skipped: blank line: 2 (first at line 2)\n"
            "cast_lists_to_graph: cleaned: TAB, CR or LF in a name or title: 2 (first at line 3)\n"
            "cast_lists_to_graph: dropped: empty performer field: 2 (first at line 3)\n"
            "cast_lists_to_graph: dropped: line without a film title: 1 (first at line 5)\n"
            "cast_lists_to_graph: merged: film title listed again (casts joined): 1 (first at line 7)\n"
            "cast_lists_to_graph: dropped: repeated (film, performer) pair: 1 (first at line 7)\n"
            "cast_lists_to_graph: wrote 5 actors, 4 films and 6 relations to out\n"))

    def test_standard_input_and_empty_input(self):
        cases = [
            (b"Dune Wake (1987)/Pell Amar\n", (b"0\tPell Amar\n", b"0\tDune Wake (1987)\n", b"0\t0\n")),
            (b"", (b"", b"", b"")),
        ]
        for casts, expected in cases:
            with self.subTest(casts=casts):
                done = run_tool("cast_lists_to_graph", "-", "--out", "deep/er/out", cwd=self.dir, stdin=casts)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(written(self.dir / "deep/er/out"), expected)


class Pairs(Scratch):
    def test_names_in_csv_with_rfc_4180_quoting(self):
        pairs = (b"\xef\xbb\xbffilm,actor\r\n"
                 b"The Glass Orchard,Mira Vell\r\n"
                 b"\"Salt, Then Honey\",\"Tomas \"\"Tom\"\" Quill\"\r\n"
                 b"\"Salt, Then Honey\",\"Mira\r\nVell\"\r\n"
                 b"The Glass Orchard,Mira Vell\r\n"
                 b"\r\n"
                 b"Lantern Row,\r\n"
                 b"\"Broken\"quote,Ines Daro\r\n"
                 b"one,two,three\r\n"
                 b"  Lantern Row , Ines Daro \r\n")
        files, summary = self.convert("pairs_to_graph", "pairs.csv", pairs, "--header", "yes")
        self.assertEqual(files, (
            b"0\tMira Vell\n1\tTomas \"Tom\" Quill\n2\tMira  Vell\n3\tInes Daro\n",
            b"0\tThe Glass Orchard\n1\tSalt, Then Honey\n2\tLantern Row\n",
            b"0\t0\n1\t1\n1\t2\n2\t3\n",
        ))
        self.assertEqual(summary, (
            "pairs_to_graph: read 11 lines from pairs.csv (csv)\n"
            "pairs_to_graph: header: line 1 taken as header: film, actor\n"
            "pairs_to_graph: film column: names, numbered from 0 by first appearance\n"
            "pairs_to_graph: actor column: names, numbered from 0 by first appearance\n"
            "pairs_to_graph: pairs: skipped: blank line: 1 (first at line 7)\n"
            "pairs_to_graph: pairs: dropped: row with broken CSV quoting: 1 (first at line 9)\n"
            "pairs_to_graph: pairs: cleaned: TAB, CR or LF in a name or title: 1 (first at line 4)\n"
            "pairs_to_graph: pairs: dropped: row with an empty field: 1 (first at line 8)\n"
            "pairs_to_graph: pairs: dropped: row without exactly two fields: 1 (first at line 10)\n"
            "pairs_to_graph: pairs: dropped: repeated (film, actor) pair: 1 (first at line 6)\n"
            "pairs_to_graph: wrote 4 actors, 3 films and 4 relations to out\n"))

    def test_identifiers_or_names_per_column_and_header_detection(self):
        cases = [
            ("numbers kept, header told by the numbers below it", "pairs.tsv",
             b"film_id\tactor_id\n20\t7\n20\t-3\n5\t007\n5\t+7\n", [],
             (b"-3\t-3\n7\t7\n", b"5\t5\n20\t20\n", b"20\t7\n20\t-3\n5\t7\n")),
            ("a number beyond 32 bits makes its column names", "pairs.tab",
             b"20\t2147483648\n21\t7\n21\t2147483648\n", [],
             (b"0\t2147483648\n1\t7\n", b"20\t20\n21\t21\n", b"20\t0\n21\t1\n21\t0\n")),
            ("names with no header are data; --format overrides the extension", "pairs.txt",
             b"Lantern Row,Ines Daro\nDune Wake,Pell Amar\n", ["--format", "csv"],
             (b"0\tInes Daro\n1\tPell Amar\n", b"0\tLantern Row\n1\tDune Wake\n", b"0\t0\n1\t1\n")),
            ("--header no keeps a first row of column names", "pairs.csv",
             b"film,actor\nDune Wake,Pell Amar\n", ["--header", "no"],
             (b"0\tactor\n1\tPell Amar\n", b"0\tfilm\n1\tDune Wake\n", b"0\t0\n1\t1\n")),
            ("--header no keeps a first row of text", "pairs.csv",
             b"x,1\n4,2\n", ["--header", "no"],
             (b"1\t1\n2\t2\n", b"0\tx\n1\t4\n", b"0\t1\n1\t2\n")),
            ("a first row with a number beyond 32 bits is data, not a header", "pairs.csv",
             b"1,2147483648\n2,5\n", [],
             (b"0\t2147483648\n1\t5\n", b"1\t1\n2\t2\n", b"1\t0\n2\t1\n")),
        ]
        for name, input_name, pairs, options, expected in cases:
            with self.subTest(name):
                files, _ = self.convert("pairs_to_graph", input_name, pairs, *options)
                self.assertEqual(files, expected)

    def test_names_for_identifier_columns_come_from_their_files(self):
        (self.dir / "people.csv").write_bytes(b"id,name\n7,Orla Finch\n9,Never Cast\n7,Second Name\nx,Bad Id\n")
        (self.dir / "titles.tsv").write_bytes(b"20\tDune Wake\n")
        files, summary = self.convert("pairs_to_graph", "pairs.tsv", b"20\t7\n20\t-3\n21\t7\n",
                                      "--actor-names", "people.csv", "--film-titles", "titles.tsv")
        self.assertEqual(files, (b"-3\t-3\n7\tOrla Finch\n", b"20\tDune Wake\n21\t21\n", b"20\t7\n20\t-3\n21\t7\n"))
        self.assertIn("--actor-names: dropped: identifier named again (first name kept): 1 (first at line 4)\n", summary)
        self.assertIn("--actor-names: dropped: row whose identifier is not a 32-bit integer: 1 (first at line 5)\n",
                      summary)
        self.assertIn("--actor-names: missing, so named by its number: 1\n", summary)
        self.assertIn("--actor-names: unused, in no pair: 1\n", summary)
        self.assertIn("--film-titles: missing, so named by its number: 1\n", summary)


class DoubtfulInput(Scratch):
    """What a converter cannot take as it stands: told on standard error, and read as meant."""

    def test_headers_separators_and_title_like_performers(self):
        one_pair = (b"0\tPell Amar\n", b"0\tDune Wake\n", b"0\t0\n")
        two_pairs = (b"0\tPell Amar\n1\tInes Daro\n", b"0\tDune Wake\n1\tSalt, Then Honey\n", b"0\t0\n1\t1\n")
        header = "header: line 1 taken as header: {} (give --header no if it is a pair)\n"
        cases = [
            ("pairs_to_graph", "pairs.csv", b"film,actor\nDune Wake,Pell Amar\n", one_pair,
             header.format("film, actor")),
            ("pairs_to_graph", "pairs.tsv", b"Movie Title\tActresses\nDune Wake\tPell Amar\n", one_pair,
             header.format("Movie Title, Actresses")),
            ("pairs_to_graph", "pairs.csv", b"Dune Wake;Pell Amar\n\"Salt, Then Honey\";Ines Daro\n", two_pairs,
             "pairs: separator: ';', not ',': it splits 2 of the first 2 rows into two fields, ',' splits 0\n"),
            ("pairs_to_graph", "pairs.csv", b"Dune Wake\tPell Amar\nSalt, Then Honey\tInes Daro\n", two_pairs,
             "pairs: separator: TAB, not ',': it splits 2 of the first 2 rows into two fields, ',' splits 1\n"),
            ("pairs_to_graph", "pairs.tsv", b"film;actor\nDune Wake;Pell Amar\n", one_pair,
             "pairs: separator: ';', not TAB: it splits 2 of the first 2 rows into two fields, TAB splits 0\n"),
            ("cast_lists_to_graph", "casts.txt", b"AC/DC Live (1991)/Angus Young\n",
             (b"0\tDC Live (1991)\n1\tAngus Young\n", b"0\tAC\n", b"0\t0\n0\t1\n"),
             "warning: performer field ending in a year in parentheses, like a title "
             "(a slash in a title splits it): 1 (first at line 1)\n"),
        ]
        for tool, input_name, content, expected, said in cases:
            with self.subTest(tool=tool, content=content):
                files, summary = self.convert(tool, input_name, content)
                self.assertEqual(files, expected)
                self.assertIn(f"{tool}: {said}", summary)


class CsvEdges(Scratch):
    def test_broken_quoting_over_lines_stops_with_its_line_and_writes_nothing(self):
        rows = b"".join(b"Film %d,Actor %d\n" % (i, i) for i in range(1002))
        cases = [
            ("a stray quote swallowing the rest", rows.replace(b"Film 2,", b"\"Film 2,"),
             "pairs.csv: line 3: broken CSV quoting from this line to line 1002 (a stray quote?); nothing written"),
            ("a stray quote closed by a later one", b"A,B\n\"Mira,Vell\nC\"x,D\nE,F\n",
             "pairs.csv: line 2: broken CSV quoting from this line to line 3 (a stray quote?); nothing written"),
        ]
        for name, content, message in cases:
            with self.subTest(name):
                (self.dir / "pairs.csv").write_bytes(content)
                done = run_tool("pairs_to_graph", "pairs.csv", "--out", "out", cwd=self.dir)
                self.assertEqual(done.returncode, 3)
                self.assertEqual(done.stderr.decode(), f"pairs_to_graph: {message}\n")
                self.assertFalse((self.dir / "out").exists())

    def test_broken_quoting_on_the_last_line_drops_that_row_alone(self):
        pairs = b"".join(b"Film %d,Actor %d\n" % (i, i) for i in range(1000)) + b"\"Film x,Actor y\n"
        files, summary = self.convert("pairs_to_graph", "pairs.csv", pairs)
        self.assertEqual(files[2].count(b"\n"), 1000)
        self.assertIn("pairs: dropped: row with broken CSV quoting: 1 (first at line 1001)\n", summary)

    def test_long_fields_are_kept_and_bare_carriage_returns_cleaned(self):
        long_name = b"n" * 200000
        files, summary = self.convert("pairs_to_graph", "pairs.csv",
                                      b"Dune Wake," + long_name + b"\r\nSalt\rHoney,Ines\r\n\"Row\rTwo\",Ines\n")
        self.assertEqual(files, (b"0\t" + long_name + b"\n1\tInes\n", b"0\tDune Wake\n1\tSalt Honey\n2\tRow Two\n",
                                 b"0\t0\n1\t1\n2\t1\n"))
        self.assertIn("pairs: cleaned: TAB, CR or LF in a name or title: 2 (first at line 2)\n", summary)


class Utf16(Scratch):
    """A spreadsheet's "Unicode text" export, with or without its byte order mark."""

    CASTS = "Dune Wake (1987)/Renée Olm/Kit Brand\nSalt (1990)/Kit Brand\n"
    CAST_FILES = (b"0\tRen\xc3\xa9e Olm\n1\tKit Brand\n", b"0\tDune Wake (1987)\n1\tSalt (1990)\n", b"0\t0\n0\t1\n1\t1\n")

    def test_decoded_and_written_as_utf8(self):
        cases = [
            ("little-endian with its mark", b"\xff\xfe" + self.CASTS.encode("utf-16-le"), "UTF-16LE"),
            ("big-endian with its mark", b"\xfe\xff" + self.CASTS.encode("utf-16-be"), "UTF-16BE"),
            ("little-endian without a mark", self.CASTS.encode("utf-16-le"), "UTF-16LE"),
        ]
        for name, content, codec in cases:
            with self.subTest(name):
                files, summary = self.convert("cast_lists_to_graph", "casts.txt", content)
                self.assertEqual(files, self.CAST_FILES)
                self.assertIn(f"cast_lists_to_graph: decoded from {codec}; written as UTF-8\n", summary)

    def test_pairs_and_their_names_file(self):
        (self.dir / "people.tsv").write_bytes("7\tRenée Olm\n".encode("utf-16"))
        files, summary = self.convert("pairs_to_graph", "pairs.csv", "Dune Wake,7\n".encode("utf-16"),
                                      "--actor-names", "people.tsv")
        self.assertEqual(files, (b"7\tRen\xc3\xa9e Olm\n", b"0\tDune Wake\n", b"0\t7\n"))
        self.assertIn("pairs: decoded from UTF-16LE", summary)
        self.assertIn("--actor-names: decoded from UTF-16LE", summary)

    def test_broken_utf16_is_refused(self):
        (self.dir / "casts.txt").write_bytes(b"\xff\xfe" + "Dune".encode("utf-16-le") + b"x")
        done = run_tool("cast_lists_to_graph", "casts.txt", "--out", "out", cwd=self.dir)
        self.assertEqual(done.returncode, 3)
        self.assertEqual(done.stderr.decode(), "cast_lists_to_graph: casts.txt: looks like UTF-16LE but is not: "
                                               "truncated data at byte 10; nothing written\n")
        self.assertFalse((self.dir / "out").exists())


class Errors(Scratch):
    def test_errors_name_their_cause_and_write_nothing(self):
        (self.dir / "pairs.csv").write_bytes(b"Dune Wake,Pell Amar\n")
        (self.dir / "a_file").write_bytes(b"")
        cases = [
            ("pairs_to_graph", ["pairs.json", "--out", "out"], 1, "cannot tell the format of pairs.json"),
            ("pairs_to_graph", ["pairs.csv", "--out", "out", "--actor-names", "pairs.csv"], 1,
             "the actor column holds names, so it takes no --actor-names (pairs.csv)"),
            ("pairs_to_graph", ["pairs.csv"], 1, "the following arguments are required: --out"),
            ("pairs_to_graph", ["missing.csv", "--out", "out"], 3, "missing.csv: No such file or directory"),
            ("cast_lists_to_graph", ["missing.txt", "--out", "out"], 3, "missing.txt: No such file or directory"),
            ("cast_lists_to_graph", ["pairs.csv", "--out", "out", "--fast"], 1, "unrecognized arguments: --fast"),
            ("cast_lists_to_graph", ["pairs.csv", "--out", "a_file/out"], 2, "Not a directory"),
        ]
        for tool, arguments, status, message in cases:
            with self.subTest(arguments=arguments):
                done = run_tool(tool, *arguments, cwd=self.dir)
                self.assertEqual(done.returncode, status)
                self.assertIn(message, done.stderr.decode())
                self.assertEqual(done.stdout, b"")
                self.assertFalse((self.dir / "out").exists())

    def test_help_describes_each_tool(self):
        for tool in ("cast_lists_to_graph", "pairs_to_graph"):
            with self.subTest(tool):
                done = run_tool(tool, "--help", cwd=self.dir)
                self.assertEqual(done.returncode, 0)
                self.assertIn(b"usage: " + tool.encode(), done.stdout)


def address_space_limit(megabytes):
    limit = megabytes << 20
    return lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit))


class OutOfMemory(Scratch):
    INPUTS = {"cast_lists_to_graph": ("casts.txt", lambda n: b"Film %d (1990)/Actor %d/Actor %d\n" % (n, n, n + 1)),
              "pairs_to_graph": ("pairs.csv", lambda n: b"Film %d (1990),Actor %d\n" % (n // 2, n))}

    def test_every_address_space_limit_ends_in_the_files_or_one_line(self):
        """Up in steps of 4 MB from the first limit the tool starts in (its --help) to the first it converts in."""
        for tool, (input_name, row) in self.INPUTS.items():
            with self.subTest(tool):
                (self.dir / input_name).write_bytes(b"".join(row(n) for n in range(30000)))
                (self.dir / "out").mkdir()
                megabytes = next(m for m in range(8, 512, 2) if run_tool(
                    tool, "--help", cwd=self.dir, preexec_fn=address_space_limit(m)).returncode == 0)
                failures = 0
                while True:
                    done = run_tool(tool, input_name, "--out", "out", cwd=self.dir,
                                    preexec_fn=address_space_limit(megabytes))
                    if done.returncode == 0:
                        break
                    failures += 1
                    self.assertEqual((done.returncode, done.stderr.decode()), (5, f"{tool}: out of memory\n"),
                                     f"{megabytes} MB")
                    self.assertEqual(os.listdir(self.dir / "out"), [], f"{megabytes} MB")
                    megabytes += 4
                self.assertGreater(failures, 0, "the first limit it starts in already converts")
                shutil.rmtree(self.dir / "out")


class Replacement(Scratch):
    """The three files are replaced together or not at all."""

    INPUTS = {"cast_lists_to_graph": ("casts.txt", b"Dune Wake (1987)/" + b"P" * 100 + b"\n"),
              "pairs_to_graph": ("pairs.csv", b"Dune Wake (1987)," + b"P" * 100 + b"\n")}
    OLD = b"0\tfrom before\n"

    def setUp(self):
        super().setUp()
        for input_name, content in self.INPUTS.values():
            (self.dir / input_name).write_bytes(content)

    def write_old_files(self):
        (self.dir / "out").mkdir(exist_ok=True)
        for name in FILES:
            (self.dir / "out" / name).write_bytes(self.OLD)

    def assert_old_files_alone(self):
        self.assertEqual(sorted(os.listdir(self.dir / "out")), sorted(FILES))
        self.assertEqual(written(self.dir / "out"), (self.OLD,) * 3)

    def test_a_file_that_cannot_be_written_or_replaced_leaves_every_old_one(self):
        def folder_instead_of(name):
            (self.dir / "out" / name).unlink()
            (self.dir / "out" / name).mkdir()
        faults = [
            ("a file size limit (ulimit -f) below Attori.txt", lambda: None,
             lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (64, 64)), "out/Attori.txt: File too large"),
            ("Attori.txt a folder", lambda: folder_instead_of(ACTORS_FILE), None, "out/Attori.txt: Is a directory"),
            ("Relazioni.txt a folder", lambda: folder_instead_of(RELATIONS_FILE), None,
             "out/Relazioni.txt: Is a directory"),
        ]
        for tool, (input_name, _) in self.INPUTS.items():
            for fault, spoil, limit, message in faults:
                with self.subTest(tool=tool, fault=fault):
                    self.write_old_files()
                    spoil()
                    done = run_tool(tool, input_name, "--out", "out", cwd=self.dir, preexec_fn=limit)
                    self.assertEqual((done.returncode, done.stderr.decode()), (2, f"{tool}: {message}\n"))
                    for name in FILES:
                        if (self.dir / "out" / name).is_dir():
                            (self.dir / "out" / name).rmdir()
                            (self.dir / "out" / name).write_bytes(self.OLD)
                    self.assert_old_files_alone()

    def test_a_stop_signal_while_writing_removes_the_partial_files(self):
        self.write_old_files()
        for tool, (input_name, _) in self.INPUTS.items():
            for stop in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT):
                with self.subTest(tool=tool, signal=stop.name):
                    status, stderr, all_stood = stop_while_writing([str(TOOLS / tool), input_name, "--out", "out"],
                                                                   self.dir, self.dir / "out", FILES, stop)
                    self.assertTrue(all_stood)
                    self.assertEqual((status, stderr), (-stop, stopped_text(tool, stop)))
                    self.assert_old_files_alone()


class ProgramOnConvertedData(Scratch):
    def test_program_ranks_a_converted_collection(self):
        # The same collaborations as cast lists and as pairs number alike,
        # so both conversions give the program the same three files.
        inputs = [
            ("cast_lists_to_graph", "casts.txt",
             b"Dune Wake (1987)/Pell Amar/Orla Finch\nLantern Row (1990)/Orla Finch/Ines Daro\nSolo (1991)/Kit Brand\n"),
            ("pairs_to_graph", "pairs.csv",
             b"Dune Wake (1987),Pell Amar\nDune Wake (1987),Orla Finch\nLantern Row (1990),Orla Finch\n"
             b"Lantern Row (1990),Ines Daro\nSolo (1991),Kit Brand\n"),
        ]
        for tool, input_name, content in inputs:
            with self.subTest(tool):
                collection = self.dir / tool
                (self.dir / input_name).write_bytes(content)
                converted = run_tool(tool, input_name, "--out", str(collection / "data" / "data_actor_graph"),
                                     cwd=self.dir)
                self.assertEqual(converted.returncode, 0, converted.stderr)
                (collection / "run").mkdir()
                ranked = subprocess.run([program, "res"], cwd=collection / "run", capture_output=True)
                self.assertEqual(ranked.returncode, 0, ranked.stderr)
                self.assertIn(b"Numero film: 3\nNumero attori: 4\n", ranked.stdout)
                self.assertEqual(ranked_lines(collection / "run" / "res_c.txt"),
                                 [b"1\tOrla Finch\t0.666667", b"0\tPell Amar\t0.444444",
                                  b"2\tInes Daro\t0.444444", b"3\tKit Brand\t0"])
                self.assertEqual(ranked_lines(collection / "run" / "res_h.txt"),
                                 [b"1\tOrla Finch\t2", b"0\tPell Amar\t1.5", b"2\tInes Daro\t1.5",
                                  b"3\tKit Brand\t0"])

if __name__ == "__main__":
    program = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1])

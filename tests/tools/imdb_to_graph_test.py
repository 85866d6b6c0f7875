#!/usr/bin/env python3
"""tools/imdb_to_graph on a small hand-written IMDb-format fixture, as a user
runs it: every filter and every reason a row is dropped, checked against the
three files expected, the same rows as plain .tsv with the columns in another
order, bad input, and the program on what it wrote; then tools/gen_imdb, and
the converter on what it generates.

Usage: imdb_to_graph_test.py IMDB_TO_GRAPH ACTORS_GRAPH GEN_IMDB
"""
import gzip
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
from stop_while_writing import stop_while_writing, stopped_text  # noqa: E402

FILES = ("Attori.txt", "FilmFiltrati.txt", "Relazioni.txt")
converter = program = generator = None

# Rows as IMDb writes them: a TAB between fields, \N for a missing value.
BASICS = [
    "tconst titleType primaryTitle originalTitle isAdult startYear endYear runtimeMinutes genres",
    "tt0000001 movie Dune_Wake Dune_Wake 0 1987 \\N 90 Drama",
    "tt0000002 movie Lantern_Row Lantern_Row 0 \\N \\N 80 Comedy",
    "tt0000003 short Brief Brief 0 1990 \\N 9 Short",
    "tt0000004 movie Night_Heat Night_Heat 1 1995 \\N 70 Adult",
    "tt0000005 tvMovie Salt_Then_Honey Salt_Then_Honey 0 1999 \\N 95 Drama",
    "tt0000006 tvSeries Harbour_Lights Harbour_Lights 0 2001 2004 45 Drama",
    "tt0000007 tvEpisode Pilot Pilot 0 2001 \\N 45 Drama",
    "tt0000008 tvEpisode Storm Storm 0 2002 \\N 45 Drama",
    "tt0000009 movie Glass\rOrchard Glass_Orchard 0 2004 \\N 100 Drama",
    "tt0000010 movie Nobody_Cast Nobody_Cast 0 2005 \\N 100 Drama",
    "tt0000011 movie \\N \\N 0 2010 \\N \\N \\N",
    "tt0000012 tvEpisode Lost_Episode Lost_Episode 0 2003 \\N 45 Drama",
    "tt0000013 movie",
    "\\N movie No_Identifier No_Identifier 0 2000 \\N 90 Drama",
    "tt0000001 movie Dune_Wake_Again Dune_Wake 0 1987 \\N 90 Drama",
    "tt0000014 movie Long_Ago Long_Ago 0 1920 \\N 60 Drama",
]
PRINCIPALS = [
    "tconst ordering nconst category job characters",
    'tt0000001 1 nm0000001 actor \\N ["Tom_\\"Tommy\\"_Ray","Self"]',
    'tt0000001 2 nm0000002 actress \\N ["Ada"]',
    "tt0000001 3 nm0000003 director \\N \\N",
    'tt0000001 4 nm0000001 actor \\N ["Tom\'s_Twin"]',
    'tt0000002 1 nm0000002 actress \\N ["Ada"]',
    'tt0000002 2 nm0000004 self \\N ["Self_-_Host"]',
    'tt0000003 1 nm0000001 actor \\N ["Bo"]',
    'tt0000004 1 nm0000005 actress \\N ["Cy"]',
    'tt0000005 1 nm0000006 actor \\N ["Di"]',
    'tt0000007 1 nm0000007 actor \\N ["Ed"]',
    'tt0000008 1 nm0000007 actor \\N ["Ed"]',
    'tt0000008 2 nm0000001 actor \\N ["Fay"]',
    'tt0000009 1 nm0000008 actor \\N ["Gil"]',
    'tt0000009 2 nm0000004 self \\N ["Self"]',
    'tt0000011 1 nm0000009 actress \\N ["Hal"]',
    'tt0000099 1 nm0000001 actor \\N ["Ivy"]',
    'tt0000001 5 nm0000010 actor \\N ["Jo"]',
    'tt0000012 1 nm0000002 actress \\N ["Kai"]',
    'tt0000014 1 nm0000002 actress \\N ["Lu"]',
    "tt0000001 6",
    "tt0000001 7 \\N actor \\N \\N",
]
NAMES = [
    "nconst primaryName birthYear deathYear primaryProfession knownForTitles",
    "nm0000001 Pell_Amar 1950 \\N actor tt0000001",
    "nm0000002 Orla_Finch 1952 \\N actress tt0000001,tt0000002",
    "nm0000003 Dir_Ector \\N \\N director tt0000001",
    "nm0000004 Host_Person \\N \\N \\N \\N",
    "nm0000005 Cy_Adult \\N \\N actress \\N",
    "nm0000006 Di_Movie \\N \\N actor \\N",
    "nm0000007 Kit_Brand \\N \\N actor \\N",
    "nm0000008 Ines\rDaro \\N \\N actor \\N",
    "nm0000009 \\N \\N \\N actress \\N",
    "nm0000011 Never_Cast \\N \\N writer \\N",
    "nm0000002 Second_Name \\N \\N actress \\N",
]
EPISODES = [
    "tconst parentTconst seasonNumber episodeNumber",
    "tt0000007 tt0000006 1 1",
    "tt0000008 tt0000006 1 2",
    "tt0000015 \\N \\N \\N",
    "tt0000007 tt0000099 1 1",
]
FIXTURE = {"title.basics": BASICS, "title.principals": PRINCIPALS, "name.basics": NAMES, "title.episode": EPISODES}


def tsv(rows):
    """Spaces in the rows above are field separators, underscores spaces."""
    return "".join(row.replace(" ", "\t").replace("_", " ") + "\n" for row in rows).encode()


def with_columns_reversed(rows):
    return [" ".join(reversed(row.split(" "))) for row in rows]


def write_fixture(folder, plain=False, reorder=False, **replaced):
    folder.mkdir(parents=True, exist_ok=True)
    for name, rows in {**FIXTURE, **replaced}.items():
        content = tsv(with_columns_reversed(rows) if reorder else rows)
        if plain:
            (folder / f"{name}.tsv").write_bytes(content)
        else:
            (folder / f"{name}.tsv.gz").write_bytes(gzip.compress(content))


DEFAULT_FILES = (
    b"1\tPell Amar\n2\tOrla Finch\n8\tInes Daro\n9\tnm0000009\n",
    b"1\tDune Wake (1987)\n2\tLantern Row\n9\tGlass Orchard (2004)\n11\ttt0000011 (2010)\n14\tLong Ago (1920)\n",
    b"1\t1\n1\t2\n2\t2\n9\t8\n11\t9\n14\t2\n",
)
OLD_FILES = (b"0\tfrom before\n",) * 3
EVERYTHING_ON = ["--title-types", "movie,tvMovie,tvEpisode", "--categories", "actor,actress,self",
                 "--include-adult", "--from-year", "1950", "--episodes-as-series"]


class Scratch(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.dir = Path(scratch.name)

    def run_converter(self, *arguments):
        return subprocess.run([converter, *arguments], cwd=self.dir, capture_output=True)

    def written(self, folder="out"):
        return tuple((self.dir / folder / name).read_bytes() for name in FILES)

    def write_old_files(self, folder="out"):
        (self.dir / folder).mkdir(exist_ok=True)
        for file in FILES:
            (self.dir / folder / file).write_bytes(OLD_FILES[0])

    def assert_no_partial_files(self, folder="out"):
        self.assertEqual([name for name in os.listdir(self.dir / folder) if ".partial-" in name], [])


class Conversion(Scratch):
    def test_defaults_keep_actors_and_actresses_of_movies(self):
        write_fixture(self.dir / "imdb")
        done = self.run_converter("imdb", "--out", "out")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(self.written(), DEFAULT_FILES)
        self.assertEqual(done.stderr.decode(), (
            "imdb_to_graph: read 16 rows from title.basics.tsv.gz\n"
            "imdb_to_graph: title.basics.tsv.gz: kept: 6\n"
            "imdb_to_graph: title.basics.tsv.gz: cleaned: TAB, CR or LF in a name or title: 1 (first at line 10)\n"
            "imdb_to_graph: title.basics.tsv.gz: dropped: row with too few fields: 1 (first at line 14)\n"
            "imdb_to_graph: title.basics.tsv.gz: dropped: row with a bad identifier: 1 (first at line 15)\n"
            "imdb_to_graph: title.basics.tsv.gz: dropped: identifier listed again: 1 (first at line 16)\n"
            "imdb_to_graph: title.basics.tsv.gz: dropped: wrong title type: 6 (first at line 4)\n"
            "imdb_to_graph: title.basics.tsv.gz: dropped: adult title: 1 (first at line 5)\n"
            "imdb_to_graph: read 21 rows from title.principals.tsv.gz\n"
            "imdb_to_graph: title.principals.tsv.gz: kept: 6\n"
            "imdb_to_graph: title.principals.tsv.gz: dropped: row with too few fields: 1 (first at line 21)\n"
            "imdb_to_graph: title.principals.tsv.gz: dropped: row with a bad identifier: 1 (first at line 22)\n"
            "imdb_to_graph: title.principals.tsv.gz: dropped: wrong category: 3 (first at line 4)\n"
            "imdb_to_graph: title.principals.tsv.gz: dropped: wrong title type: 6 (first at line 8)\n"
            "imdb_to_graph: title.principals.tsv.gz: dropped: adult title: 1 (first at line 9)\n"
            "imdb_to_graph: title.principals.tsv.gz: dropped: unknown title: 1 (first at line 17)\n"
            "imdb_to_graph: title.principals.tsv.gz: dropped: unknown name: 1 (first at line 18)\n"
            "imdb_to_graph: title.principals.tsv.gz: dropped: repeated (title, person) pair: 1 (first at line 5)\n"
            "imdb_to_graph: read 11 rows from name.basics.tsv.gz\n"
            "imdb_to_graph: name.basics.tsv.gz: kept: 4\n"
            "imdb_to_graph: name.basics.tsv.gz: skipped: no kept relation: 6 (first at line 4)\n"
            "imdb_to_graph: name.basics.tsv.gz: cleaned: TAB, CR or LF in a name or title: 1 (first at line 9)\n"
            "imdb_to_graph: name.basics.tsv.gz: dropped: identifier listed again: 1 (first at line 12)\n"
            "imdb_to_graph: wrote 4 actors, 5 films and 6 relations to out\n"))

    def test_every_filter_on_plain_tsv_with_columns_in_another_order(self):
        for plain, reorder in ((False, False), (True, True)):
            with self.subTest(plain=plain, reorder=reorder):
                imdb = "plain" if plain else "packed"
                write_fixture(self.dir / imdb, plain=plain, reorder=reorder)
                done = self.run_converter(imdb, "--out", "out", *EVERYTHING_ON)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(self.written(), (
                    b"1\tPell Amar\n2\tOrla Finch\n4\tHost Person\n5\tCy Adult\n6\tDi Movie\n7\tKit Brand\n"
                    b"8\tInes Daro\n9\tnm0000009\n",
                    b"1\tDune Wake (1987)\n4\tNight Heat (1995)\n5\tSalt Then Honey (1999)\n"
                    b"6\tHarbour Lights (2001)\n9\tGlass Orchard (2004)\n11\ttt0000011 (2010)\n",
                    b"1\t1\n1\t2\n4\t5\n5\t6\n6\t7\n6\t1\n9\t8\n9\t4\n11\t9\n",
                ))
                summary = done.stderr.decode()
                for line in ("read 4 rows from title.episode.tsv",
                             "title.basics.tsv{0}: dropped: outside the years: 2 (first at line 3)",
                             "title.principals.tsv{0}: dropped: outside the years: 3 (first at line 6)",
                             "title.principals.tsv{0}: dropped: episode of an unknown series: 1 (first at line 19)",
                             "title.principals.tsv{0}: dropped: repeated (title, person) pair: 2 (first at line 5)\n",
                             "title.episode.tsv{0}: dropped: identifier listed again: 1 (first at line 5)\n",
                             "title.principals.tsv{0}: dropped: wrong category: 1 (first at line 4)\n"):
                    self.assertIn(line.format("" if plain else ".gz"), summary)

    def test_byte_order_marks_and_no_episodes_file_unless_asked_for(self):
        with_mark = {name: ["\ufeff" + rows[0]] + rows[1:] for name, rows in FIXTURE.items()}
        cases = [
            ("a UTF-8 byte order mark before each header", lambda imdb: write_fixture(imdb, **with_mark)),
            ("no title.episode without --episodes-as-series",
             lambda imdb: write_fixture(imdb) or (imdb / "title.episode.tsv.gz").unlink()),
        ]
        for name, make in cases:
            with self.subTest(name):
                shutil.rmtree(self.dir / "imdb", ignore_errors=True)
                make(self.dir / "imdb")
                done = self.run_converter("imdb", "--out", "out")
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(self.written(), DEFAULT_FILES)

    def test_first_lines_are_lines_of_the_file_across_its_chunks(self):
        # Files of several chunks of rows (over 4 MB each), the rows that give
        # the lines asked for in the last chunk.
        people = range(1, 150001)
        principals = [PRINCIPALS[0]] + [f"tt0000001 {n} nm{n:07} actor \\N \\N" for n in people]
        principals += ["tt0000001 1 nm0000005 actor \\N \\N", "tt0000001 1 nm9999999 actor \\N \\N"]
        names = [NAMES[0]] + [f"nm{n:07} Performer_Number_{n:07}_of_the_cast \\N \\N actor \\N" for n in people]
        names += ["nm0000007 Named_Again \\N \\N actor \\N"]
        write_fixture(self.dir / "imdb", **{"title.principals": principals, "name.basics": names})
        done = self.run_converter("imdb", "--out", "out")
        self.assertEqual(done.returncode, 0, done.stderr)
        for line in ("title.principals.tsv.gz: dropped: repeated (title, person) pair: 1 (first at line 150002)\n",
                     "title.principals.tsv.gz: dropped: unknown name: 1 (first at line 150003)\n",
                     "name.basics.tsv.gz: dropped: identifier listed again: 1 (first at line 150002)\n"):
            self.assertIn(line, done.stderr.decode())

    def test_program_ranks_the_converted_collection(self):
        write_fixture(self.dir / "imdb")
        collection = self.dir / "collection"
        done = self.run_converter("imdb", "--out", str(collection / "data" / "data_actor_graph"))
        self.assertEqual(done.returncode, 0, done.stderr)
        (collection / "run").mkdir()
        ranked = subprocess.run([program, "res"], cwd=collection / "run", capture_output=True)
        self.assertEqual(ranked.returncode, 0, ranked.stderr)
        self.assertIn(b"Numero film: 5\nNumero attori: 4\n", ranked.stdout)
        self.assertEqual(sorted((collection / "run" / "res_h.txt").read_bytes().splitlines()),
                         [b"1\tPell Amar\t1", b"2\tOrla Finch\t1", b"8\tInes Daro\t0", b"9\tnm0000009\t0"])


class BadInput(Scratch):
    def test_each_fault_is_one_line_naming_the_file_and_leaves_the_old_output(self):
        header_without_nconst = [PRINCIPALS[0].replace("nconst", "nconstant")] + PRINCIPALS[1:]
        cases = [
            ("missing file", lambda imdb: (imdb / "name.basics.tsv.gz").unlink(), [],
             "imdb/name.basics.tsv.gz: No such file or directory (nor name.basics.tsv)"),
            ("missing episodes", lambda imdb: (imdb / "title.episode.tsv.gz").unlink(),
             ["--title-types", "movie,tvEpisode", "--episodes-as-series"],
             "imdb/title.episode.tsv.gz: No such file or directory (nor title.episode.tsv)"),
            ("header without nconst",
             lambda imdb: write_fixture(imdb, **{"title.principals": header_without_nconst}), [],
             "imdb/title.principals.tsv.gz: the header has no column nconst"),
            ("truncated gzip", lambda imdb: truncate_to_half(imdb / "name.basics.tsv.gz"), [],
             "imdb/name.basics.tsv.gz: truncated gzip data (the file ends inside the stream)"),
            ("not gzip", lambda imdb: (imdb / "title.basics.tsv.gz").write_bytes(tsv(BASICS)), [],
             "imdb/title.basics.tsv.gz: not in gzip format"),
            ("a lone 0x1f after the last gzip member", lambda imdb: append(imdb / "name.basics.tsv.gz", b"\x1f"), [],
             "imdb/name.basics.tsv.gz: damaged gzip file: 1 byte of trailing garbage after its last member"),
            ("zeros after the last gzip member", lambda imdb: append(imdb / "title.basics.tsv.gz", bytes(512)), [],
             "imdb/title.basics.tsv.gz: damaged gzip file: 512 bytes of trailing garbage after its last member"),
            ("corrupt gzip", lambda imdb: corrupt_middle(imdb / "title.principals.tsv.gz"), [],
             "imdb/title.principals.tsv.gz: corrupt gzip data ("),
            ("empty file", lambda imdb: (imdb / "title.basics.tsv.gz").write_bytes(gzip.compress(b"")), [],
             "imdb/title.basics.tsv.gz: empty file (no header row)"),
            ("unreadable directory", lambda imdb: (imdb / "title.principals.tsv.gz").unlink() or
             (imdb / "title.principals.tsv.gz").mkdir(), [],
             "imdb/title.principals.tsv.gz: Is a directory"),
            ("IMDB_DIR a file", lambda imdb: shutil.rmtree(imdb) or imdb.write_bytes(b""), [],
             "imdb: Not a directory"),
            ("IMDB_DIR missing", shutil.rmtree, [], "imdb: No such file or directory"),
        ]
        for name, spoil, options, message in cases:
            with self.subTest(name):
                write_fixture(self.dir / "imdb")
                spoil(self.dir / "imdb")
                old = self.dir / "out"
                self.write_old_files()
                done = self.run_converter("imdb", "--out", "out", *options)
                self.assertEqual(done.returncode, 3)
                self.assertTrue(done.stderr.decode().startswith(f"imdb_to_graph: {message}"), done.stderr)
                self.assertEqual(done.stderr.decode().count("\n"), 1)
                self.assertEqual(sorted(os.listdir(old)), sorted(FILES))
                self.assertEqual(self.written(), OLD_FILES)
                subprocess.run(["rm", "-rf", str(self.dir / "imdb"), str(old)], check=True)

    def test_filters_that_leave_no_relation_write_nothing_and_name_the_one_that_dropped_the_last_rows(self):
        refused = "imdb_to_graph: no relation to write, so out is left as it was: "
        bad_rows = "as row with too few fields (1), as row with a bad identifier (1)"
        cases = [
            (["--categories", "composer"], {},
             f"the last 19 of the 21 rows of title.principals.tsv.gz were dropped by --categories composer, "
             f"the others {bad_rows}"),
            (["--from-year", "2030"], {},
             f"the last 8 of the 21 rows of title.principals.tsv.gz were dropped by --from-year 2030, the others "
             f"{bad_rows}, by --categories actor,actress (3), as unknown title (1), by --title-types movie (6), "
             f"as adult titles without --include-adult (1)"),
            (["--categories", "self", "--title-types", "tvMovie"], {},
             f"the last 2 of the 21 rows of title.principals.tsv.gz were dropped by --title-types tvMovie, "
             f"the others {bad_rows}, by --categories self (17)"),
            ([], {"name.basics": NAMES[:1]},
             f"the last 8 of the 21 rows of title.principals.tsv.gz were dropped as unknown name, the others "),
            ([], {"title.principals": PRINCIPALS[:1]}, "title.principals.tsv.gz has no rows"),
        ]
        for options, replaced, message in cases:
            with self.subTest(options=options, replaced=list(replaced)):
                write_fixture(self.dir / "imdb", **replaced)
                self.write_old_files()
                done = self.run_converter("imdb", "--out", "out", *options)
                self.assertEqual(done.returncode, 7)
                self.assertIn("\n" + refused + message, done.stderr.decode())
                self.assertTrue(done.stderr.decode().endswith("\n"))
                self.assertEqual(sorted(os.listdir(self.dir / "out")), sorted(FILES))
                self.assertEqual(self.written(), OLD_FILES)
                shutil.rmtree(self.dir / "imdb")

    def test_nothing_is_created_when_reading_fails_or_writing_cannot(self):
        write_fixture(self.dir / "imdb")
        (self.dir / "imdb" / "name.basics.tsv.gz").unlink()
        done = self.run_converter("imdb", "--out", "new/out")
        self.assertEqual(done.returncode, 3)
        self.assertFalse((self.dir / "new").exists())
        write_fixture(self.dir / "imdb")
        (self.dir / "a_file").write_bytes(b"")
        done = self.run_converter("imdb", "--out", "a_file/out")
        self.assertEqual(done.returncode, 2)
        self.assertIn(b"imdb_to_graph: a_file/out: Not a directory", done.stderr)

    def test_usage_errors(self):
        cases = [
            ([], "give exactly one IMDB_DIR"),
            (["imdb"], "the following argument is required: --out"),
            (["imdb", "--out", "o", "--from-year", "later"], "--from-year takes a year, not later"),
            (["imdb", "--out", "o", "--categories", "actor,,self"], "--categories takes a comma-separated list"),
            (["imdb", "--out", "o", "--fast"], "unknown option --fast"),
            (["imdb", "--out", "o", "--from-year", "2000", "--to-year", "1990"],
             "--from-year 2000 is after --to-year 1990\n"),
            (["imdb", "--out", "o", "--episodes-as-series"], "--episodes-as-series needs tvEpisode among --title-types"),
            (["imdb", "--out", "o", "--title-types", "tvEpisode,Movie"],
             "--title-types: unknown title type Movie (did you mean movie?); IMDb's title types are movie, short, "
             "tvEpisode, tvMiniSeries, tvMovie, tvPilot, tvSeries, tvShort, tvSpecial, video, videoGame\n"),
            (["imdb", "--out", "o", "--title-types", "film"], "--title-types: unknown title type film; IMDb's"),
            (["imdb", "--out", "o", "--categories", "actor,actors"],
             "--categories: unknown category actors (did you mean actor?); IMDb's categories are actor, actress, "
             "archive_footage, archive_sound, casting_director, cinematographer, composer, director, editor, producer, "
             "production_designer, self, writer\n"),
            (["imdb", "--out", "o", "--categories", "Self"],
             "--categories: unknown category Self (did you mean self?)"),
        ]
        for arguments, message in cases:
            with self.subTest(arguments=arguments):
                done = self.run_converter(*arguments)
                self.assertEqual(done.returncode, 1)
                self.assertIn(f"imdb_to_graph: error: {message}", done.stderr.decode())
        done = self.run_converter("--help")
        self.assertEqual(done.returncode, 0)
        self.assertIn(b"usage: imdb_to_graph IMDB_DIR --out DIR", done.stdout)


class Replacement(Scratch):
    """The three files are replaced together or not at all."""

    def setUp(self):
        super().setUp()
        write_fixture(self.dir / "imdb")
        self.write_old_files()

    def test_a_file_that_cannot_be_written_or_replaced_leaves_every_old_one(self):
        def file_size_limit(blocks):
            return lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (blocks, blocks))
        cases = [(f"{file} a folder", lambda file=file: (self.dir / "out" / file).unlink() or
                  (self.dir / "out" / file).mkdir(), None, f"out/{file}: Is a directory") for file in FILES]
        cases.append(("ulimit -f 0", lambda: None, file_size_limit(0), "out/Attori.txt: File too large"))
        for name, spoil, limit, message in cases:
            with self.subTest(name):
                self.write_old_files()
                spoil()
                done = subprocess.run([converter, "imdb", "--out", "out"], cwd=self.dir, capture_output=True,
                                      preexec_fn=limit)
                self.assertEqual((done.returncode, done.stderr.decode()), (2, f"imdb_to_graph: {message}\n"))
                self.assert_no_partial_files()
                for file in FILES:
                    if (self.dir / "out" / file).is_dir():
                        (self.dir / "out" / file).rmdir()
                    else:
                        self.assertEqual((self.dir / "out" / file).read_bytes(), OLD_FILES[0])

    def test_a_stop_signal_while_writing_removes_the_partial_files(self):
        for stop in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(stop.name):
                status, stderr, all_stood = stop_while_writing([converter, "imdb", "--out", "out"], self.dir,
                                                               self.dir / "out", FILES, stop)
                self.assertTrue(all_stood)
                self.assertEqual((status, stderr), (-stop, stopped_text("imdb_to_graph", stop)))
                self.assert_no_partial_files()
                self.assertEqual(self.written(), OLD_FILES)


class Generated(Scratch):
    def generate(self, folder, seed):
        done = subprocess.run([generator, "--out", str(self.dir / folder), "--titles", "3000", "--seed", str(seed)],
                              capture_output=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return {name: gzip.decompress((self.dir / folder / f"{name}.tsv.gz").read_bytes()) for name in FIXTURE}

    def test_generator_usage_errors_say_why(self):
        cases = [
            ([], "--out DIR is required"),
            (["--out"], "--out needs a value"),
            (["--out", "g", "--titles", "0"], "--titles takes a whole number from 1 to 100000000, not 0"),
            (["--out", "g", "--seed", "x"], "--seed takes a whole number, not x"),
            (["--out", "g", "--size", "9"], "unknown option --size"),
        ]
        for arguments, reason in cases:
            with self.subTest(arguments=arguments):
                done = subprocess.run([generator, *arguments], cwd=self.dir, capture_output=True)
                self.assertEqual(done.returncode, 1)
                self.assertTrue(done.stderr.decode().startswith(f"gen_imdb: {reason}\nusage: gen_imdb --out DIR"),
                                done.stderr)
                self.assertFalse((self.dir / "g").exists())

    def test_generator_under_every_address_space_limit_writes_or_says_why(self):
        """Up from 16 MB in steps of 8 MB, to the first limit the generator fits in: no abort on the way."""
        if sanitized(generator):
            self.skipTest("the sanitizers reserve more address space than the limits leave")
        clean_failure = re.compile(r"gen_imdb: (out of memory|could not start a thread: .+)\n")
        for megabytes in range(16, 4096, 8):
            limit = megabytes << 20
            done = subprocess.run([generator, "--out", "g", "--titles", "20000"], cwd=self.dir, capture_output=True,
                                  preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
            if done.returncode == 0:
                break
            self.assertEqual(done.returncode, 1, f"{megabytes} MB: {done.stderr}")
            self.assertTrue(clean_failure.fullmatch(done.stderr.decode()), f"{megabytes} MB: {done.stderr}")
            shutil.rmtree(self.dir / "g", ignore_errors=True)
        self.assertEqual(done.returncode, 0, "no limit was enough")

    def test_same_seed_same_rows_in_imdb_columns_and_shape(self):
        rows = self.generate("a", 4)
        self.assertEqual(self.generate("b", 4), rows)
        self.assertNotEqual(self.generate("c", 5)["title.principals"], rows["title.principals"])
        tables = {name: [line.split(b"\t") for line in text.splitlines()] for name, text in rows.items()}
        for name, table in tables.items():
            self.assertEqual(table[0], tsv(FIXTURE[name][:1]).rstrip(b"\n").split(b"\t"), name)
            self.assertTrue(all(len(row) == len(table[0]) for row in table), name)
        types = {row[0]: row[1] for row in tables["title.basics"][1:]}
        self.assertGreater(sum(t == b"tvEpisode" for t in types.values()), len(types) * 0.6)
        self.assertLess(sum(t == b"movie" for t in types.values()), len(types) * 0.1)
        self.assertIn(b"1", {row[4] for row in tables["title.basics"][1:]}, "adult titles")
        for episode, series, *_ in tables["title.episode"][1:]:
            self.assertEqual(types[episode], b"tvEpisode")
            self.assertIn(types[series], (b"tvSeries", b"tvMiniSeries"))
        categories = [row[3] for row in tables["title.principals"][1:]]
        self.assertLess(sum(c in (b"actor", b"actress") for c in categories), len(categories) / 2)
        self.assertLessEqual({b"self", b"director", b"writer", b"producer", b"composer"}, set(categories))
        self.assertIn(b"\\N", rows["title.principals"])
        self.assertIn(b'["', rows["title.principals"])

    def test_every_address_space_limit_ends_in_the_files_or_a_clean_message(self):
        """Up from 16 MB in steps of 2 MB, to the first limit the conversion fits in."""
        if sanitized(converter):
            self.skipTest("the sanitizers reserve more address space than the limits leave")
        self.generate("imdb", 1)
        status_of_failure = {"out of memory": 5, "could not start a thread": 4}
        clean_failure = re.compile(r"imdb_to_graph: (out of memory|could not start a thread)(: .+)?\n")
        for megabytes in range(16, 4096, 2):
            limit = megabytes << 20
            done = subprocess.run([converter, "imdb", "--out", "out"], cwd=self.dir, capture_output=True,
                                  preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_AS, (limit, limit)))
            if done.returncode == 0:
                break
            failure = clean_failure.fullmatch(done.stderr.decode())
            self.assertTrue(failure, f"{megabytes} MB: {done.stderr}")
            self.assertEqual(done.returncode, status_of_failure[failure[1]], f"{megabytes} MB: {done.stderr}")
            self.assertFalse((self.dir / "out").exists(), f"{megabytes} MB")
        self.assertEqual(done.returncode, 0, "no limit was enough")
        unlimited = self.written()
        shutil.rmtree(self.dir / "out")
        self.assertEqual(self.run_converter("imdb", "--out", "out").returncode, 0)
        self.assertEqual(self.written(), unlimited)

    def test_threads_under_an_address_space_limit_take_small_stacks_whatever_ulimit_s_says(self):
        """A thread's stack would reserve the stack limit: one of 1 GiB cannot start under 400 MB."""
        if sanitized(converter):
            self.skipTest("the sanitizers reserve more address space than the limits leave")
        self.generate("imdb", 1)

        def limits():
            most = resource.getrlimit(resource.RLIMIT_STACK)[1]
            stack = 1 << 30 if most == resource.RLIM_INFINITY else min(1 << 30, most)
            resource.setrlimit(resource.RLIMIT_STACK, (stack, most))
            resource.setrlimit(resource.RLIMIT_AS, (400 << 20, 400 << 20))
        done = subprocess.run([converter, "imdb", "--out", "out"], cwd=self.dir, capture_output=True,
                              preexec_fn=limits)
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_converter_reads_every_generated_file(self):
        self.generate("imdb", 1)
        for options in ([], EVERYTHING_ON):
            with self.subTest(options=options):
                done = self.run_converter("imdb", "--out", "out", *options)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertNotIn(b"too few fields", done.stderr)
                self.assertNotIn(b"bad identifier", done.stderr)
                actors, films, relations = self.written()
                self.assertGreater(relations.count(b"\n"), films.count(b"\n"))


def sanitized(program):
    data = Path(program).read_bytes()
    return b"__asan_init" in data or b"__tsan_init" in data


def truncate_to_half(path):
    data = path.read_bytes()
    path.write_bytes(data[:len(data) // 2])


def append(path, data):
    with path.open("ab") as file:
        file.write(data)


def corrupt_middle(path):
    data = bytearray(path.read_bytes())
    for i in range(len(data) // 3, len(data) * 2 // 3):
        data[i] ^= 0x5a
    path.write_bytes(bytes(data))


if __name__ == "__main__":
    converter, program, generator = (os.path.abspath(path) for path in sys.argv[1:4])
    unittest.main(argv=sys.argv[:1])

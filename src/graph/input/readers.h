// Readers of the three input files into the store. A line that cannot be
// read is reported on standard output with its number and skipped. A missing
// file reads as empty; one that exists but cannot be read whole is reported on
// standard error ("Could not read NAME: REASON") and counted in unreadInputFiles.
// What looks like a mistake in a file that is read anyway (missing, empty,
// lines without a TAB...) is kept as a note, for LoadingNotes().
#pragma once

#include <string>
#include <vector>

// Input files that could not be read whole since the process started.
extern int unreadInputFiles;

// The three input files, and the fixed folder the program reads them from,
// relative to the working directory.
inline const std::string kActorsFile = "Attori.txt";
inline const std::string kFilmsFile = "FilmFiltrati.txt";
inline const std::string kRelationsFile = "Relazioni.txt";
inline const std::string kDataFolder = "../data/data_actor_graph/";
inline const std::string kActorsPath = kDataFolder + kActorsFile;
inline const std::string kFilmsPath = kDataFolder + kFilmsFile;
inline const std::string kRelationsPath = kDataFolder + kRelationsFile;

// Actors file, then films file.
void DataRead();
// Relations file; needs the actors and films already stored.
void BuildGraph();

// The same readers on a chosen file, for tools, tests and benchmarks.
void ReadActors(const std::string& path);
void ReadFilms(const std::string& path);
void ReadRelations(const std::string& path);

// The notes of the latest reading of each file, actors first, one line each.
std::vector<std::string> LoadingNotes();

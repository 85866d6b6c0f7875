// Readers of the three input files into the store. A line that cannot be
// read is reported with its number (on standard output, unless the caller
// chooses another stream) and skipped. A missing
// file reads as empty; one that exists but cannot be read whole, and what looks
// like a mistake in a file that is read anyway (missing, empty, lines without
// a TAB...), are returned to the caller, which says so.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The three input files, and the fixed folder the program reads them from,
// relative to the working directory.
inline const std::string kActorsFile = "Attori.txt";
inline const std::string kFilmsFile = "FilmFiltrati.txt";
inline const std::string kRelationsFile = "Relazioni.txt";
inline const std::string kDataFolder = "../data/data_actor_graph/";
inline const std::string kActorsPath = kDataFolder + kActorsFile;
inline const std::string kFilmsPath = kDataFolder + kFilmsFile;
inline const std::string kRelationsPath = kDataFolder + kRelationsFile;

// What reading files left besides the store, in the order they were read.
struct ReadReport {
  std::vector<std::string> notes;  // one line each
  std::vector<std::string> unread;  // "PATH: REASON" of each file that exists but could not be read whole

  ReadReport& operator+=(const ReadReport& later);
};

// Actors file, then films file.
ReadReport DataRead(std::FILE* reports = stdout);
// Relations file; needs the actors and films already stored.
ReadReport BuildGraph(std::FILE* reports = stdout);

// The same readers on a chosen file, for tools, tests and benchmarks.
ReadReport ReadActors(const std::string& path, std::FILE* reports = stdout);
ReadReport ReadFilms(const std::string& path, std::FILE* reports = stdout);
ReadReport ReadRelations(const std::string& path, std::FILE* reports = stdout);

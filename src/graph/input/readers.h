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

// The three input files, and the folder the program reads them from unless
// told otherwise, relative to the working directory.
inline const std::string kActorsFile = "Attori.txt";
inline const std::string kFilmsFile = "FilmFiltrati.txt";
inline const std::string kRelationsFile = "Relazioni.txt";
inline const std::string kDataFolder = "../data/data_actor_graph/";

// The path of file in folder, which may end in '/' or not.
std::string data_path(const std::string& folder, const std::string& file);

// What reading files left besides the store, in the order they were read.
struct ReadReport {
  std::vector<std::string> notes;  // one line each
  std::vector<std::string> unread;  // "PATH: REASON" of each file that exists but could not be read whole
  int missing = 0;  // files not found, read as empty

  ReadReport& operator+=(const ReadReport& later);
};

// Actors file, then films file, from folder.
ReadReport DataRead(std::FILE* reports = stdout, const std::string& folder = kDataFolder);
// Relations file, from folder; needs the actors and films already stored.
ReadReport BuildGraph(std::FILE* reports = stdout, const std::string& folder = kDataFolder);

// The same readers on a chosen file, for tools, tests and benchmarks.
ReadReport ReadActors(const std::string& path, std::FILE* reports = stdout);
ReadReport ReadFilms(const std::string& path, std::FILE* reports = stdout);
ReadReport ReadRelations(const std::string& path, std::FILE* reports = stdout);

// The benchmark's report on standard output: one table row per stage, then
// indented detail lines under it.
#pragma once

#include <string>

#include "stage_meter.h"

void print_heading(const std::string& title);
void print_stage(const std::string& label, const Usage& usage);
// An indented line of detail under the last stage.
void print_detail(const std::string& text);
// "label: MATCH" or "label: MISMATCH (why)"; returns match.
bool print_verdict(const std::string& label, bool match, const std::string& why);

// Numbers as the report writes them.
std::string ratio(double numerator, double denominator);
std::string count(double value);  // 3 significant digits with an SI suffix

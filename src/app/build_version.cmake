# Writes OUT, the header that --version reads: the project's version and the
# commit it was built from, when the sources are a git checkout. Run at every
# build, it rewrites the header only when the commit changed, so nothing is
# rebuilt otherwise.
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed)
  set(commit "")
endif()
set(text "// Made by the build (src/app/build_version.cmake).\n#pragma once\n\n")
string(APPEND text "inline constexpr const char* kVersion = \"${VERSION}\";\n")
string(APPEND text "inline constexpr const char* kCommit = \"${commit}\";  // empty when unknown\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()

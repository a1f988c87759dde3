# Writes the swirl(6) manual page from the game's own --help text, so the page lists exactly the flags the
# program takes. Run as: cmake -DSWIRL_BINARY=... -DOUTPUT=... -DVERSION=... -P ManPage.cmake
execute_process(COMMAND "${SWIRL_BINARY}" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "'${SWIRL_BINARY} --help' failed (${status})")
endif()

# roff reads a leading dot or quote as a request, a backslash as an escape and a plain '-' as a hyphen.
function(roff_escape text out)
  string(REPLACE "@SEMICOLON@" ";" text "${text}")
  string(REPLACE "@OPEN@" "[" text "${text}")
  string(REPLACE "@CLOSE@" "]" text "${text}")
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A CMake list splits at semicolons and keeps bracketed runs whole: both are kept out of the split.
string(REPLACE ";" "@SEMICOLON@" help "${help}")
string(REPLACE "[" "@OPEN@" help "${help}")
string(REPLACE "]" "@CLOSE@" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(options "")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^  (-[^ ]+( [^ ]+)?) +(.*)$")
    # "  --flag ARG   what it does"
    roff_escape("${CMAKE_MATCH_1}" flag)
    roff_escape("${CMAKE_MATCH_3}" text)
    string(APPEND options ".TP\n.B ${flag}\n${text}\n")
    math(EXPR count "${count} + 1")
  elseif(line MATCHES "^      +(.*)$")
    # a wrapped description
    roff_escape("${CMAKE_MATCH_1}" text)
    string(APPEND options "${text}\n")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "no flags found in the --help text of ${SWIRL_BINARY}")
endif()

file(WRITE "${OUTPUT}" ".TH SWIRL 6 \"\" \"swirl ${VERSION}\" \"Games\"
.SH NAME
swirl \\- steer a black hole through walls that break into swirling parts
.SH SYNOPSIS
.B swirl
[\\fIoptions\\fR]
.SH DESCRIPTION
Swirl is a single\\-player 3D arcade game. The player steers a character carrying a black\\-hole suction
field along a course; walls break into parts that swirl into the hole, pay coins, grow it and drain its
energy. When the energy is spent the hole explodes. The finish line wins, a trap loses. Between levels,
coins buy upgrades, hats and skins. Drag with the mouse or a finger to steer.
.SH OPTIONS
A value follows its flag as the next argument or after \\(lq=\\(rq.
${options}.SH FILES
.TP
.I $XDG_DATA_HOME/swirl/prefs.db
the saved data (coins, level, items, settings, upgrades); \\fI~/.local/share/swirl\\fR when
XDG_DATA_HOME is unset, or the folder given with \\fB\\-\\-profile\\fR.
.TP
.I /usr/share/games/swirl/
the game's design data (levels, items, upgrades, sounds).
.SH ENVIRONMENT
.TP
.B SWIRL_DATA_DIR
a folder of design data to read instead of the installed one.
.TP
.B SDL_VIDEODRIVER
the video driver to open the window with.
.SH EXIT STATUS
0 when the game ends normally, 1 when it can't start (no display, a missing or damaged data file, a
profile another copy of the game is playing), 2 for a bad command line.
")

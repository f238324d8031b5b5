# Keeps the C++ library's stream and locale machinery out of parcelkit.exe: a static program
# that uses one file or string stream carries the locale facets and stream buffers (half a
# megabyte), and every installer carries the program. The rooms the program links read and
# write through base/InputStream and base/OutputStream instead; this check fails on any
# include of a header that brings that machinery back, naming the file and line.
#
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLeanLibrary.cmake
#
# src/cli (the native console builder, not linked into the program) may use the streams.
cmake_minimum_required(VERSION 3.20)

set(exempt_rooms cli)
set(heavy_headers iostream istream ostream fstream sstream iosfwd streambuf iomanip locale
    regex strstream syncstream spanstream codecvt)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLeanLibrary: pass -DSOURCE_DIR=<repository>")
endif()

string(REPLACE ";" "|" heavy "${heavy_headers}")
set(faults "")
file(GLOB rooms LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
foreach(room ${rooms})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${room} OR room IN_LIST exempt_rooms)
    continue()
  endif()
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/${room}/*.h
       ${SOURCE_DIR}/src/${room}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*<(${heavy})>")
    if(NOT hits)
      continue()
    endif()
    # The line number: the line breaks in front of the first such line, plus one.
    file(READ ${SOURCE_DIR}/${source} content)
    foreach(hit IN LISTS hits)
      string(FIND "${content}" "${hit}" at)
      string(SUBSTRING "${content}" 0 ${at} before)
      string(REGEX MATCHALL "\n" breaks "${before}")
      list(LENGTH breaks number)
      math(EXPR number "${number} + 1")
      set(faults "${faults}\n  ${source}:${number}: ${hit}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "C++ stream or locale headers in rooms that parcelkit.exe links "
                      "(use base/InputStream.h and base/OutputStream.h):${faults}")
endif()
message(STATUS "No C++ stream or locale header in the rooms parcelkit.exe links.")

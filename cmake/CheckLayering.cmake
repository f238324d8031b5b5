# Holds the source tree to its layering: every room (a folder of src/) stands on a floor, and a
# room may include, or link against, only rooms on lower floors (and itself). Rooms on the same
# floor never reach into each other. docs/ARCHITECTURE.md draws the same floors.
#
#   cmake -DSOURCE_DIR=<repository> -P cmake/CheckLayering.cmake
#
# Exits non-zero and lists every offending include or link when an arrow runs sideways or up.

set(floor_base 0)
set(floor_framework 0)
set(floor_resources 0)
set(floor_project 1)
set(floor_packaging 2)
set(floor_system 2)
set(floor_creation 3)
set(floor_install 4)
set(floor_uninstall 4)
set(floor_builder 4)
set(floor_app 5)
set(floor_cli 5)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayering: pass -DSOURCE_DIR=<repository>")
endif()

set(faults "")

# Records a fault when room `from` may not depend on room `to`; `where` says which line did.
function(check_arrow from to where)
  if(from STREQUAL to)
    return()
  endif()
  if(NOT DEFINED floor_${to})
    set(faults "${faults}\n  ${where}: '${to}' is no room of the layering" PARENT_SCOPE)
    return()
  endif()
  if(NOT floor_${to} LESS floor_${from})
    set(faults "${faults}\n  ${where}: ${from} (floor ${floor_${from}}) -> ${to} (floor ${floor_${to}})"
        PARENT_SCOPE)
  endif()
endfunction()

file(GLOB rooms LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
foreach(room ${rooms})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/src/${room})
    continue()
  endif()
  if(NOT DEFINED floor_${room})
    set(faults "${faults}\n  src/${room}/: a room without a floor (add it to the table)")
    continue()
  endif()

  # Includes of other rooms: #include "room/File.h".
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/src/${room}/*.h
       ${SOURCE_DIR}/src/${room}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[A-Za-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([A-Za-z_]+)/.*" "\\1" to "${line}")
      check_arrow(${room} ${to} "${source}: ${line}")
    endforeach()
  endforeach()

  # Links to other rooms' libraries (pk_<room>) named in the room's CMakeLists.txt.
  set(lists ${SOURCE_DIR}/src/${room}/CMakeLists.txt)
  if(EXISTS ${lists})
    file(STRINGS ${lists} lines)
    foreach(line ${lines})
      string(REGEX REPLACE "#.*" "" line "${line}")
      string(REGEX MATCHALL "pk_[a-z]+" names "${line}")
      foreach(name ${names})
        string(REGEX REPLACE "^pk_" "" to "${name}")
        if(to STREQUAL "library" OR to STREQUAL "options")
          continue()
        endif()
        check_arrow(${room} ${to} "src/${room}/CMakeLists.txt: ${name}")
      endforeach()
    endforeach()
  endif()
endforeach()

if(faults)
  message(FATAL_ERROR "Arrows that run sideways or up between rooms:${faults}")
endif()
message(STATUS "Layering holds: every include and link runs to a lower floor.")

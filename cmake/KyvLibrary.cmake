# The project's folders that are libraries, or may be included from.
set(KYV_FOLDERS messages engine fortran_text datafiles kit charts app bench tests fuzz)

# kyv_check_includes(<folder> ALLOW <folders...> [QT])
# Fails the configure step when a file of <folder> includes a header of a
# project folder it may not see, a Qt header without QT, or any header by a
# path with "..": the layering of the folders holds whatever the include
# paths would let through.
function(kyv_check_includes folder)
  cmake_parse_arguments(ARG "QT" "" "ALLOW" ${ARGN})
  file(GLOB_RECURSE files ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  foreach(f ${files})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${f})
    file(RELATIVE_PATH where ${PROJECT_SOURCE_DIR} ${f})
    get_filename_component(here ${f} DIRECTORY)
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      string(REGEX MATCH "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]" _ "${line}")
      set(quoted ${CMAKE_MATCH_1})
      set(header ${CMAKE_MATCH_2})
      # A path that climbs out of a folder would pass the folder rule below.
      if(header MATCHES "(^|/)\\.\\.(/|$)")
        message(FATAL_ERROR "${where}: ${header}: include project headers by their folder, without ..")
      endif()
      # Qt's headers: its classes and modules (QString, QtCore), a class by
      # its module (QtCore/QString), the lower-case files (qstring.h) and the
      # install folder (qt6/...). Of the compiler's and the system's headers
      # only the compiler's quadmath.h has such a name; a quoted name of a
      # file next to the includer is that file.
      if(header MATCHES "^(Q[A-Za-z0-9]+|Qt[A-Za-z0-9]*/.*|q[a-z0-9_-]*\\.h|qt[0-9]*/.*)$"
         AND NOT header MATCHES "^quadmath"
         AND NOT (quoted STREQUAL "\"" AND EXISTS ${here}/${header}))
        if(NOT ARG_QT)
          message(FATAL_ERROR "${where}: ${folder}/ may not include the Qt header ${header}; use the kit")
        endif()
      elseif(header MATCHES "^([A-Za-z_]+)/")
        set(top ${CMAKE_MATCH_1})
        if(top IN_LIST KYV_FOLDERS AND NOT top STREQUAL folder AND NOT top IN_LIST ARG_ALLOW)
          message(FATAL_ERROR "${where}: ${folder}/ may not include ${header}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# kyv_library(<name> [PUBLIC <targets...>] [PRIVATE <targets...>])
# One library per folder: every .cpp below the calling folder but main.cpp,
# alias kyv::<name>. Its files may include the headers of its own folder and of
# the kyv libraries it links (directly, or through their PUBLIC links); Qt
# headers only when it links Qt itself.
function(kyv_library name)
  cmake_parse_arguments(ARG "" "" "PUBLIC;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  else()
    if(ARG_PRIVATE)
      message(FATAL_ERROR "${name}: a header-only library has no PRIVATE links")
    endif()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC})
  endif()
  add_library(kyv::${name} ALIAS ${name})

  # What this folder and its users may see: its own headers and those that its
  # PUBLIC links export.
  set(exported ${name})
  set(allowed "")
  set(qt "")
  foreach(dep ${ARG_PUBLIC} ${ARG_PRIVATE})
    if(dep MATCHES "^kyv::(.+)$")
      get_property(seen GLOBAL PROPERTY KYV_EXPORTS_${CMAKE_MATCH_1})
      list(APPEND allowed ${seen})
      if(dep IN_LIST ARG_PUBLIC)
        list(APPEND exported ${seen})
      endif()
    elseif(dep MATCHES "^Qt6::")
      set(qt QT)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES exported)
  set_property(GLOBAL PROPERTY KYV_EXPORTS_${name} ${exported})
  kyv_check_includes(${name} ALLOW ${allowed} ${qt})
endfunction()

# kyv_test(<name> DEPS <targets...>): every .cpp of the calling folder as one
# GoogleTest executable with the common test main, registered with CTest.
function(kyv_test name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} kyv::test_support)
  # Files a test leaves for reviewers go to its build folder (tests/support/output_folder.h).
  target_compile_definitions(${name} PRIVATE KYV_TEST_OUTPUT_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  # One variable only: a list would be split up on its way to the discovered
  # tests. The test main sets the rest (see tests/support/test_main.cpp).
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endfunction()

# Unity builds of the engine's libraries and the test programs: each folder's sources are compiled
# a few to a file (GLUEBOUND_UNITY_BATCH, default 8), so the headers they share are parsed and their
# templates instantiated once per batch instead of once per source; a cold build takes about half
# the CPU time.
# The batch files include the sources by their paths in the tree, so the compiler cache serves a
# clone in another folder as before; a batch is one folder's files, so a new file changes only
# its folder's batches.
#
# The rule this sets for their sources (tests included): what a .cpp file declares at namespace
# scope, in an anonymous namespace or `static`, must not share its name with another file's in the
# same folder (the batch is one translation unit). The one name that every file uses, the type
# table's `const bool registered = ...`, is renamed per file by the batch, so it may stay.
# `-DGLUEBOUND_UNITY=OFF` compiles each source on its own (to find such a clash, or for editing
# one file of a large folder).
option(GLUEBOUND_UNITY "Compile the engine libraries' and test programs' sources a few to a file" ON)
set(GLUEBOUND_UNITY_BATCH 8 CACHE STRING "Sources per unity file")

function(gluebound_unity target)
  if(NOT GLUEBOUND_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  set(folders "")
  foreach(source ${sources})
    get_filename_component(folder ${source} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(batches "")
  foreach(folder ${folders})
    set(members "")
    foreach(source ${sources})
      get_filename_component(source_folder ${source} DIRECTORY)
      if(source_folder STREQUAL folder)
        list(APPEND members ${source})
      endif()
    endforeach()
    list(SORT members)
    file(RELATIVE_PATH folder_name ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder_name}" folder_id)
    set(count 0)
    set(index 0)
    set(content "")
    list(LENGTH members total)
    foreach(source ${members})
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
      string(MAKE_C_IDENTIFIER "${path}" id)
      string(APPEND content "#define registered registered_${id}\n#include \"${path}\"\n#undef registered\n")
      math(EXPR count "${count} + 1")
      math(EXPR total "${total} - 1")
      if(count EQUAL GLUEBOUND_UNITY_BATCH OR total EQUAL 0)
        set(batch ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}/${folder_id}_${index}.cpp)
        file(CONFIGURE OUTPUT ${batch} CONTENT "// Generated: ${target}'s sources in ${folder_name}, batch ${index}.\n${content}")
        list(APPEND batches ${batch})
        math(EXPR index "${index} + 1")
        set(count 0)
        set(content "")
      endif()
    endforeach()
  endforeach()
  set_source_files_properties(${sources} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
  # GCC takes an included source for a header and warns when a coroutine's frame in it holds a type
  # of the file's anonymous namespace; compiled alone, the same file draws no warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${batches} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -Wno-subobject-linkage)
  endif()
  target_sources(${target} PRIVATE ${batches})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()

# Writes OUTPUT, a C++ source listing every host operation a fault can be
# injected into: each CallScope in the host's sources whose function asks
# `hostCall.failing()`. The list is made from the code itself, so it cannot
# fall behind it. Run with -DHOST_DIR=host -DOUTPUT=file.cpp.
file(GLOB_RECURSE sources "${HOST_DIR}/base/*.cpp" "${HOST_DIR}/core/*.cpp" "${HOST_DIR}/kernel/*.cpp"
     "${HOST_DIR}/gdi/*.cpp" "${HOST_DIR}/user/*.cpp")
set(names "")
foreach(source ${sources})
  file(READ "${source}" text)
  # Semicolons and brackets would split or join the matches as a CMake list.
  string(REGEX REPLACE "[][;]" " " text "${text}")
  # From the scope to the end of its function (the first line that starts with "}").
  string(REGEX MATCHALL "(HOST_OPERATION|CallScope hostCall)\\(\"[A-Za-z0-9_]+\"[^\n]*\n([^}\n][^\n]*\n|\n)*"
         scopes "${text}")
  foreach(scope ${scopes})
    if(scope MATCHES "hostCall\\.failing\\(\\)" AND scope MATCHES "\\(\"([A-Za-z0-9_]+)\"")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
set(body "")
foreach(name ${names})
  string(APPEND body "    \"${name}\",\n")
endforeach()
file(WRITE "${OUTPUT}.new"
     "// Made by cmake/failable_operations.cmake from the host's sources.\n"
     "#include \"host/seam/machine.h\"\n\n"
     "namespace host {\n\n"
     "std::span<const char* const> failableOperations() {\n"
     "  static const char* const kNames[] = {\n${body}  };\n"
     "  return kNames;\n"
     "}\n\n"
     "}  // namespace host\n")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")

# keldoran_add_resources(<target> <script.rc> <symbol>)
#
# Compiles a resource script with windres into the .res format and embeds
# its bytes in a static library <target>, as
#   extern const unsigned char <symbol>[];  extern const unsigned long <symbol>Size;
function(keldoran_add_resources target script symbol)
  get_filename_component(script_abs "${script}" ABSOLUTE)
  get_filename_component(script_dir "${script_abs}" DIRECTORY)
  set(res "${CMAKE_CURRENT_BINARY_DIR}/${target}.res")
  set(cpp "${CMAKE_CURRENT_BINARY_DIR}/${target}_data.cpp")
  file(GLOB deps CONFIGURE_DEPENDS "${script_dir}/*")
  add_custom_command(
    OUTPUT "${res}"
    COMMAND "${KELDORAN_WINDRES}" --preprocessor=cpp --preprocessor-arg=-P -I "${script_dir}"
            -I "${CMAKE_SOURCE_DIR}" -O res -i "${script_abs}" -o "${res}"
    DEPENDS ${deps}
    WORKING_DIRECTORY "${script_dir}"
    COMMENT "Compiling resources ${script}")
  add_custom_command(
    OUTPUT "${cpp}"
    COMMAND keldoran-embed "${res}" "${cpp}" "${symbol}"
    DEPENDS "${res}" keldoran-embed)
  add_library(${target} STATIC "${cpp}")
endfunction()

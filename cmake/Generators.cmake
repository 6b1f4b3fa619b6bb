# The build-time generators (the field compiler, the art generator, the sound synthesiser, the
# application icon) are programs the build runs to make the embedded data. A native build compiles
# them and exports them to quendrabel_generators.cmake in its build folder. A cross build (for
# Windows, for the web) cannot run what it compiles, so it names a native build of the same tree
# in QUENDRABEL_NATIVE_BUILD and imports that build's generators under the same target names:
# the rules that run a generator are then the same in both. The cross build has the native one
# bring its generators up to date first, so an edited generator reaches it in the same run.
#
#   cmake -S . -B build/host -G Ninja -DQUENDRABEL_TESTS=OFF -DQUENDRABEL_BENCH=OFF
#   cmake --build build/host --target quendrabel_generators
#   cmake -S . -B build/cross -G Ninja --toolchain FILE -DQUENDRABEL_NATIVE_BUILD=build/host ...
set(QUENDRABEL_NATIVE_BUILD "" CACHE PATH
    "A native build of this tree whose build-time generators this (cross) build runs")
set(QUENDRABEL_GENERATOR_EXPORTS ${PROJECT_BINARY_DIR}/quendrabel_generators.cmake)

if(QUENDRABEL_NATIVE_BUILD)
  get_filename_component(QUENDRABEL_NATIVE_BUILD ${QUENDRABEL_NATIVE_BUILD} ABSOLUTE BASE_DIR ${PROJECT_BINARY_DIR})
  set(exports ${QUENDRABEL_NATIVE_BUILD}/quendrabel_generators.cmake)
  if(NOT EXISTS ${exports})
    message(FATAL_ERROR "QUENDRABEL_NATIVE_BUILD: no ${exports}; configure a native build of this tree there first")
  endif()
  include(${exports})
  set(QUENDRABEL_CROSS_BUILD ON)
  # The generators' files are this target's byproducts, so that the rules running them wait for it.
  set(byproducts)
  foreach(generator IN LISTS QUENDRABEL_GENERATORS)
    get_target_property(configs ${generator} IMPORTED_CONFIGURATIONS)
    list(GET configs 0 config)
    get_target_property(location ${generator} IMPORTED_LOCATION_${config})
    list(APPEND byproducts ${location})
  endforeach()
  add_custom_target(quendrabel_native_generators
    COMMAND ${CMAKE_COMMAND} --build ${QUENDRABEL_NATIVE_BUILD} --target quendrabel_generators
    BYPRODUCTS ${byproducts}
    COMMENT "Bringing the native build's generators up to date"
    USES_TERMINAL VERBATIM)
else()
  set(QUENDRABEL_CROSS_BUILD OFF)
  add_custom_target(quendrabel_generators)
endif()

# A generator of a native build (only there is it defined): built by quendrabel_generators, and
# exported. Rules run it by its target name and depend on $<TARGET_FILE:NAME>, in either build.
function(quendrabel_export_generator target)
  add_dependencies(quendrabel_generators ${target})
  set_property(GLOBAL APPEND PROPERTY QUENDRABEL_GENERATORS ${target})
endfunction()

# Called once every generator is defined: writes what a cross build includes.
function(quendrabel_write_generator_exports)
  if(QUENDRABEL_CROSS_BUILD)
    return()
  endif()
  get_property(generators GLOBAL PROPERTY QUENDRABEL_GENERATORS)
  set(targets_file ${PROJECT_BINARY_DIR}/quendrabel_generator_targets.cmake)
  export(TARGETS ${generators} FILE ${targets_file})
  file(WRITE ${QUENDRABEL_GENERATOR_EXPORTS}.in
       "# The build-time generators of this native build, for a cross build of the same tree.\n"
       "include(\"${targets_file}\")\n"
       "set(QUENDRABEL_GENERATORS ${generators})\n")
  configure_file(${QUENDRABEL_GENERATOR_EXPORTS}.in ${QUENDRABEL_GENERATOR_EXPORTS} COPYONLY)
endfunction()

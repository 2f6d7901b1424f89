# Shared helpers for the engine modules and the executables.

set(TAMSEL_ENGINE_MODULES core reflect data input app platform render media physics anim fx ui audio)
set_property(GLOBAL PROPERTY TAMSEL_ENGINE_LIBS "")

# tamsel_engine_module(name [DEPS ...]) builds engine_<name> from the .cpp files of its folder.
function(tamsel_engine_module name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_library(engine_${name} STATIC ${sources})
    target_include_directories(engine_${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(engine_${name} PUBLIC ${ARG_DEPS})
    target_compile_definitions(engine_${name} PUBLIC TAMSEL_ASSETS_DIR="${TAMSEL_ASSETS_DIR}"
                               TAMSEL_VERSION="${PROJECT_VERSION}")
    set_property(GLOBAL APPEND PROPERTY TAMSEL_ENGINE_LIBS engine_${name})
endfunction()

# One shared library holds everything the game is made of, keeping every object file so that
# the classes' registrations (static initialisers) are never dropped by the linker. The game, the
# tests and the benchmarks link it instead of each carrying a whole copy: links stay short and a
# build folder small. Call once, after the engine and the game libraries exist.
function(tamsel_make_all_library)
    get_property(libs GLOBAL PROPERTY TAMSEL_ENGINE_LIBS)
    set(files "")
    foreach(lib tamsel ${libs})
        list(APPEND files "$<TARGET_FILE:${lib}>")
    endforeach()
    list(JOIN files " " joined)
    add_library(tamsel_all SHARED ${CMAKE_SOURCE_DIR}/cmake/tamsel_all.cpp)
    target_link_libraries(tamsel_all PRIVATE tamsel ${libs})
    target_link_options(tamsel_all PRIVATE "SHELL:-Wl,--whole-archive ${joined} -Wl,--no-whole-archive")
    # Every symbol resolved at link time, except in sanitizer builds: clang puts the sanitizer
    # runtime into the executable only, so the library leaves those symbols to it.
    if(NOT ENABLE_SANITIZERS AND NOT TAMSEL_FUZZ)
        target_link_options(tamsel_all PRIVATE -Wl,--no-undefined)
    endif()
    add_dependencies(tamsel_all tamsel ${libs})
endfunction()

# Links the shared library first, so every symbol it defines comes from it; the static libraries
# after it only carry their include folders and definitions (no member of theirs is pulled in).
function(tamsel_link_all target)
    get_property(libs GLOBAL PROPERTY TAMSEL_ENGINE_LIBS)
    target_link_libraries(${target} PRIVATE tamsel_all tamsel ${libs})
    if(TARGET NativeImpl)
        add_dependencies(${target} NativeImpl)
    endif()
endfunction()

# Shared helpers for the engine modules and the executables.

set(TAMSEL_ENGINE_MODULES core reflect data input app platform render media physics anim fx ui audio)
set_property(GLOBAL PROPERTY TAMSEL_ENGINE_LIBS "")

# Precompiled headers: what nearly every file parses and nobody edits, the standard library
# and fmt, made once per group of targets that share their compile options. The tests' header
# adds GoogleTest and the engine headers four test files in five include anyway (an edit of
# one rebuilds about the same files either way); the JSON header, in one test file in eight,
# costs the others more to load than it saves. Every file still includes what it uses, so the
# build without them (TAMSEL_PRECOMPILED_HEADERS=OFF) compiles the same program.
set(TAMSEL_PCH_HEADERS <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
    <span> <string> <string_view> <unordered_map> <utility> <vector> <fmt/format.h>)
set(TAMSEL_TEST_PCH_HEADERS ${TAMSEL_PCH_HEADERS} <filesystem> <gtest/gtest.h>)
foreach(h core/Math core/Object core/Routine core/Component core/Asset reflect/ValueTraits core/Errors
          reflect/TypeInfo core/Transform core/SceneObject reflect/TypeBuilder reflect/Registry core/Event
          render/DeviceResource core/Random core/Log render/Texture core/Scene core/World core/Time
          core/EngineModule app/Application)
    list(APPEND TAMSEL_TEST_PCH_HEADERS ${CMAKE_SOURCE_DIR}/engine/${h}.h)
endforeach()
if(TAMSEL_PRECOMPILED_HEADERS)
    # ccache caches files built with a precompiled header only when told that the header's
    # macros and time stamps may be taken as they are.
    foreach(lang C CXX)
        set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
        if(launcher MATCHES "ccache$" AND NOT launcher MATCHES "CCACHE_SLOPPINESS")
            set(CMAKE_${lang}_COMPILER_LAUNCHER
                ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                ${launcher})
        endif()
    endforeach()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
    endif()
endif()

# tamsel_precompile(target [REUSE_FROM other] [TEST]): the target's precompiled header, its own or
# the one of a target with the same compile options.
function(tamsel_precompile target)
    if(NOT TAMSEL_PRECOMPILED_HEADERS)
        return()
    endif()
    cmake_parse_arguments(ARG "TEST" "REUSE_FROM" "" ${ARGN})
    if(ARG_REUSE_FROM)
        target_precompile_headers(${target} REUSE_FROM ${ARG_REUSE_FROM})
    elseif(ARG_TEST)
        target_precompile_headers(${target} PRIVATE ${TAMSEL_TEST_PCH_HEADERS})
    else()
        target_precompile_headers(${target} PRIVATE ${TAMSEL_PCH_HEADERS})
    endif()
endfunction()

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
    # The modules share core's options, except the one that sees Box2D's definitions and the
    # one that sees GLib's (_REENTRANT, with which GCC will not use core's header).
    if(name STREQUAL "core" OR name STREQUAL "physics" OR name STREQUAL "platform")
        tamsel_precompile(engine_${name})
    else()
        tamsel_precompile(engine_${name} REUSE_FROM engine_core)
    endif()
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

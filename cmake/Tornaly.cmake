# Helpers shared by every subsystem library.

# Libraries, tests, benchmarks and the program compile with the same warnings.
set(TORNALY_WARNINGS -Wall -Wextra -Wno-unused-parameter)
# A warning in our own code fails the test command (scripts/test.sh), which
# reads the build's output for it (scripts/check-warnings.sh) instead of adding
# -Werror: the libraries and the program then compile with the same lines
# whichever command builds them, and a clone built by one is served from the
# compiler cache by the other. The cache replays a compile's warnings on a hit.

# tornaly_warnings(<target>): the project's warnings on one of its own targets.
# Third-party headers (Qt, GoogleTest, Google Benchmark) come in as system
# headers and report nothing; the code that moc generates is not ours and the
# check skips it.
function(tornaly_warnings target)
  target_compile_options(${target} PRIVATE ${TORNALY_WARNINGS})
endfunction()

# Test code (the programs, their fixtures and the test support library) is
# compiled without optimisation and without a precompiled header: the test
# sources are most of the build's objects, and -O0 compiles them in about two
# thirds of the time. Measured per batch, mapping a precompiled header into
# every compile cost more system time than parsing GoogleTest saved. The libraries they test keep the release build's
# optimisation, so the tests run the code the program runs.
# A test fixture in an anonymous namespace is the base of the TEST_F classes
# of its own source, which a batch includes like a header: GCC's warning for a
# header's type with an anonymous base says nothing about such a source.
set(TORNALY_TEST_OPTIONS -O0 -Wno-subobject-linkage)

# tornaly_test_code(<target>): the test build of one test target, as above.
# Moc runs only for a target whose own sources declare a Q_OBJECT or Q_GADGET
# class: for the others it wrote an empty file that was compiled all the same.
function(tornaly_test_code target)
  target_compile_options(${target} PRIVATE ${TORNALY_TEST_OPTIONS})
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(moc OFF)
  foreach(src ${srcs})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${dir})
    if(EXISTS ${abs})
      file(STRINGS ${abs} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(hits)
        set(moc ON)
      endif()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${moc})
endfunction()

# Embedded files carry no modification times, so that the generated source
# of a resource is the same in every clone and the compiler cache reuses it.
set(TORNALY_RCC_OPTIONS --format-version 1)

# tornaly_unity(<target> [TEST]): compiles the target's sources in batches (see
# TORNALY_UNITY_BUILD). The batch files are our own, not CMake's: each includes
# its sources by their path below the project root ("core/db/Database.cpp"),
# where CMake's name them by absolute path. So a clone in any other folder
# writes the same batch files, and the compiler cache (whose base folder is the
# project, top CMakeLists.txt) serves it the objects of an earlier build of the
# same sources. A library or the program is cut into as few batches of at most
# TORNALY_UNITY_BATCH sources as it takes, of even length (33 sources make
# batches of 17 and 16, not 32 and one alone): every batch pays about ten
# seconds for the Qt headers it parses, whatever its size. A test program
# (TEST) keeps batches of TORNALY_TEST_UNITY_BATCH sources in their order, the
# last one shorter. A source marked SKIP_UNITY_BUILD_INCLUSION and generated
# sources compile alone. The batches are written when the target's folder has
# been read, so that properties set after the target count.
function(tornaly_unity target)
  if(NOT TORNALY_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(U "TEST" "" "" ${ARGN})
  if(U_TEST)
    set(args "${TORNALY_TEST_UNITY_BATCH} OFF")
  else()
    set(args "${TORNALY_UNITY_BATCH} ON")
  endif()
  cmake_language(EVAL CODE "cmake_language(DEFER CALL tornaly_unity_batches [[${target}]] ${args})")
endfunction()

function(tornaly_unity_batches target size even)
  get_target_property(srcs ${target} SOURCES)
  set(members)
  foreach(src ${srcs})
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    file(RELATIVE_PATH inbuild ${PROJECT_BINARY_DIR} ${abs})
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(rel MATCHES "^\\.\\./" OR NOT inbuild MATCHES "^\\.\\./" OR skip)
      continue()
    endif()
    set_source_files_properties(${src} PROPERTIES HEADER_FILE_ONLY ON)
    list(APPEND members ${rel})
  endforeach()
  list(LENGTH members total)
  if(total EQUAL 0)
    return()
  endif()
  math(EXPR nbatches "(${total} + ${size} - 1) / ${size}")
  set(batches)
  set(first 0)
  foreach(n RANGE 1 ${nbatches})
    if(even)
      math(EXPR last "${total} * ${n} / ${nbatches}")
    else()
      math(EXPR last "${size} * ${n}")
      if(last GREATER total)
        set(last ${total})
      endif()
    endif()
    set(content "")
    set(i ${first})
    while(i LESS last)
      list(GET members ${i} rel)
      string(APPEND content "#include \"${rel}\"\n")
      math(EXPR i "${i} + 1")
    endwhile()
    math(EXPR index "${n} - 1")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}_${index}.cpp)
    file(GENERATE OUTPUT ${out} CONTENT "/* generated: one batch of ${target} */\n${content}")
    list(APPEND batches ${out})
    set(first ${last})
  endforeach()
  target_sources(${target} PRIVATE ${batches})
endfunction()

# tornaly_add_library(NAME <name> MODULE <schema module> DEPS <libs...> [NO_UNITY]
#                     [APART <folders...>])
# Builds one subsystem library from every source below its folder, except
# its tests/ and testsupport/ folders and the folders named APART (each
# builds a small library of its own, linked only where it is needed). Libraries are unity-built (see
# TORNALY_UNITY_BUILD); NO_UNITY opts one out. SQL files under schema/ are embedded as
# Qt resources so that the migration runner finds them:
#   schema/NNN_x.sql          -> :/schema/<module>/NNN_x.sql (the library's own module)
#   schema/<other>/NNN_x.sql  -> :/schema/<other>/NNN_x.sql  (another module, e.g. the catalogue)
function(tornaly_add_library)
  cmake_parse_arguments(A "NO_UNITY" "NAME;MODULE" "DEPS;APART" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/(tests|testsupport)/")
  foreach(apart ${A_APART})
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${apart}/")
  endforeach()
  add_library(${A_NAME} STATIC ${srcs})
  # Core headers are included as "db/Database.h"; every other library's as
  # "accounts/ledger/CariHrk.h", from the project root.
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
  if(A_NAME STREQUAL "tornaly_core")
    target_include_directories(${A_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS})
  tornaly_warnings(${A_NAME})
  if(NOT A_NO_UNITY)
    tornaly_unity(${A_NAME})
  endif()

  # Every area keeps its tests in a tests/ folder beside it.
  if(TORNALY_BUILD_TESTS)
    file(GLOB_RECURSE testlists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/tests/CMakeLists.txt
      ${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt)
    list(REMOVE_DUPLICATES testlists)
    set_property(DIRECTORY PROPERTY TORNALY_TEST_DIRS "${testlists}")
  endif()

  if(A_MODULE)
    file(GLOB sqls CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
      ${CMAKE_CURRENT_SOURCE_DIR}/schema/*.sql)
    if(sqls)
      qt_add_resources(${A_NAME} "${A_NAME}_schema"
        PREFIX "/schema/${A_MODULE}" BASE schema FILES ${sqls} OPTIONS ${TORNALY_RCC_OPTIONS})
    endif()
    file(GLOB_RECURSE subsqls CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
      ${CMAKE_CURRENT_SOURCE_DIR}/schema/*/*.sql)
    if(subsqls)
      qt_add_resources(${A_NAME} "${A_NAME}_subschema"
        PREFIX "/schema" BASE schema FILES ${subsqls} OPTIONS ${TORNALY_RCC_OPTIONS})
    endif()
  endif()
endfunction()

# Adds the tests/ folders found by tornaly_add_library in this directory,
# then links the area's test program from what they registered (see
# tornaly_add_test). Call after the library (and, for the core, the test
# support library) exists.
function(tornaly_add_test_dirs)
  get_property(testlists DIRECTORY PROPERTY TORNALY_TEST_DIRS)
  foreach(t ${testlists})
    get_filename_component(dir ${t} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
    add_subdirectory(${dir} ${CMAKE_CURRENT_BINARY_DIR}/${rel})
  endforeach()
  tornaly_area_test_program()
endfunction()

# tornaly_area_name(<var>): the top folder (core, accounts, ...) of the folder
# being read.
function(tornaly_area_name var)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" area "${rel}")
  set(${var} ${area} PARENT_SCOPE)
endfunction()

# tornaly_test_target(<target> SOURCES <files...> FIXTURES <object libs...>
# LIBS <libs...>): one GoogleTest program built from test sources.
function(tornaly_test_target target)
  cmake_parse_arguments(A "NO_UNITY" "" "SOURCES;FIXTURES;LIBS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_LIBS} ${A_FIXTURES} tornaly_testsupport GTest::gtest)
  tornaly_warnings(${target})
  tornaly_test_code(${target})
  # Test programs are batched too, TORNALY_TEST_UNITY_BATCH sources to a
  # batch: a test source compiles in a small part of the time a batch spends
  # on the headers. The sources of one program therefore keep the names in
  # their anonymous namespaces apart.
  if(NOT A_NO_UNITY)
    tornaly_unity(${target} TEST)
  endif()
endfunction()

# The test program of one area: every test of the area's folders that is not
# ALONE, linked once (tornaly_<area>_tests, in the area's build folder). Its
# sources share batches, and the area pays one link instead of one per part.
function(tornaly_area_test_program)
  tornaly_area_name(area)
  get_property(srcs GLOBAL PROPERTY TORNALY_AREA_SOURCES_${area})
  if(NOT srcs)
    return()
  endif()
  get_property(fixtures GLOBAL PROPERTY TORNALY_AREA_FIXTURES_${area})
  get_property(libs GLOBAL PROPERTY TORNALY_AREA_LIBS_${area})
  list(REMOVE_DUPLICATES fixtures)
  list(REMOVE_DUPLICATES libs)
  tornaly_test_target(tornaly_${area}_tests SOURCES ${srcs} FIXTURES ${fixtures} LIBS ${libs})
  if(TORNALY_BUILD_TESTS)
    tornaly_whole_entries(${area})
  endif()
endfunction()

# Every CTest entry of the project carries this limit, in seconds, as its
# TIMEOUT property (which wins over ctest's --timeout; scripts/test.sh gives
# the same value there for an entry without one).
set(TORNALY_TEST_TIMEOUT 600)

# Each area's whole program on each backend: the seconds its tests took in a
# run of the test command on a busy machine (8 cores at a load of 23-39, other
# builds and tests beside it), and the shards it runs in. With GoogleTest's
# sharding a shard takes every n-th test, so a long test makes its shard longer
# than the average: each count, dealt the tests' times of that run, gives no
# shard more than about 150 s, a quarter of its limit. A machine busier still,
# or one of two cores, has room before the limit. A program not listed runs
# whole.
set(TORNALY_WHOLE_SHARDS
  # area     backend  seconds shards
  core       sqlite     183   2
  core       postgres   518   5
  accounts   sqlite     118   1
  accounts   postgres   380   3
  stock      sqlite      88   1
  stock      postgres   348   3
  workshop   sqlite     170   2
  workshop   postgres   786   7
  invoicing  sqlite     203   2
  invoicing  postgres   754   6
  aftersales sqlite      75   1
  aftersales postgres   241   2
  accounting sqlite     133   1
  accounting postgres   275   2
  reports    sqlite     320   4
  reports    postgres  1141  13)

# tornaly_whole_entries(<area>): the area's whole program once more in a
# shuffled order on each backend, so that no test passes only after, or only
# without, the ones before it. A long program is cut into shards with
# GoogleTest's sharding (GTEST_TOTAL_SHARDS, GTEST_SHARD_INDEX): each entry
# <area>_whole.<backend>.<i>of<n> runs every n-th test of the program, the
# same ones whatever the seed, in a shuffled order, and together they run
# each test once; a program of one shard is <area>_whole.<backend>.
# GoogleTest prints the seed; GTEST_RANDOM_SEED in the environment
# (scripts/test.sh sets it) repeats an order.
function(tornaly_whole_entries area)
  set(env "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TORNALY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  get_property(locks GLOBAL PROPERTY TORNALY_AREA_SERVER_LOCKS_${area})
  if(locks)
    list(REMOVE_DUPLICATES locks)
  endif()
  foreach(backend sqlite postgres)
    set(seconds 100)
    set(shards 1)
    set(table ${TORNALY_WHOLE_SHARDS})
    while(table)
      list(POP_FRONT table a b s n)
      if(a STREQUAL area AND b STREQUAL backend)
        set(seconds ${s})
        set(shards ${n})
      endif()
    endwhile()
    # The long entries start first (COST, their expected seconds), so that
    # they do not end the run alone; shards that wait for each other on a
    # lock start as early as their chain is long.
    math(EXPR cost "${seconds} / ${shards}")
    if(backend STREQUAL "postgres" AND locks)
      set(cost ${seconds})
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      set(name ${area}_whole.${backend})
      set(shard)
      if(shards GREATER 1)
        math(EXPR n "${index} + 1")
        string(APPEND name ".${n}of${shards}")
        set(shard ";GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
      endif()
      add_test(NAME ${name} COMMAND tornaly_${area}_tests --gtest_shuffle)
      set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "${env};TORNALY_TEST_BACKEND=${backend}${shard}" LABELS "db;${backend};whole"
        TIMEOUT ${TORNALY_TEST_TIMEOUT} COST ${cost})
      # Its parts' locks on the server (tornaly_add_test's SERVER_LOCK): every
      # shard may run some of their tests.
      if(backend STREQUAL "postgres" AND locks)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK "${locks}")
      endif()
    endforeach()
  endforeach()
endfunction()

# tornaly_add_test(NAME <name> SOURCES <files...> LIBS <libs...> [DB] [ALONE] [NO_UNITY]
#                  [SERVER_LOCK <name>])
# The tests of one part, registered with CTest as <name> or, with DB, as
# <name>.sqlite and <name>.postgres (on the PostgreSQL server that
# scripts/test.sh starts). Their sources join the area's test program
# (tornaly_area_test_program), and each CTest entry runs that program on the
# tests defined in its own sources (--tornaly_sources=..., paths below the
# project root, which the test main turns into a filter; a filter given on the
# command line narrows it further). ALONE builds a program of its own, named
# <name>, for a part that a script runs by path or that brings resources of
# its own. NO_UNITY (sources compiled one by one) implies ALONE.
# SERVER_LOCK names something of the PostgreSQL test server that the part's
# tests use under a fixed name (a database the program looks for by name): no
# two entries that run them on that server run at the same time, neither the
# part's own nor the shards of its area's whole program.
# PARTS <part...> (DB ALONE) cuts a long program's run into entries of their
# own: <name>.<backend>.<part> runs the parameterized tests whose value is
# named <part> (--gtest_filter=*/<part>), and <name>.<backend> the rest, once
# every part has run (a CTest fixture: `ctest -R` on it runs the parts
# first). The parts may leave what the rest checks over all of them in the
# folder TORNALY_PARTS_DIR; the rest finds the parts' names in TORNALY_PARTS.
function(tornaly_add_test)
  cmake_parse_arguments(A "DB;ALONE;NO_UNITY" "NAME;SERVER_LOCK" "SOURCES;LIBS;PARTS" ${ARGN})
  if(NOT TORNALY_BUILD_TESTS)
    return()
  endif()
  if(A_NO_UNITY)
    set(A_ALONE ON)
  endif()
  # A fixture (tests/*Fixture.cpp) serves the programs of several folders: it
  # is compiled once, into an object library of its own that each program
  # naming it links.
  set(srcs)
  set(fixtures)
  set(selection)
  foreach(src ${A_SOURCES})
    get_filename_component(abs ${src} ABSOLUTE)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    list(APPEND selection ${rel})
    if(abs MATCHES "/tests/[^/]+Fixture\\.cpp$")
      string(MAKE_C_IDENTIFIER "fixture_${rel}" fixture)
      if(NOT TARGET ${fixture})
        # Built against the libraries of the first program that names it
        # (our own targets, seen from every folder).
        set(libs ${A_LIBS})
        list(FILTER libs INCLUDE REGEX "^tornaly_")
        add_library(${fixture} OBJECT ${abs})
        target_link_libraries(${fixture} PUBLIC ${libs} tornaly_testsupport GTest::gtest)
        tornaly_warnings(${fixture})
        tornaly_test_code(${fixture})
        set_target_properties(${fixture} PROPERTIES UNITY_BUILD OFF)
      endif()
      list(APPEND fixtures ${fixture})
    else()
      list(APPEND srcs ${abs})
    endif()
  endforeach()
  if(A_ALONE)
    set(unity)
    if(A_NO_UNITY)
      set(unity NO_UNITY)
    endif()
    tornaly_test_target(${A_NAME} SOURCES ${srcs} FIXTURES ${fixtures} LIBS ${A_LIBS} ${unity})
    set(command ${A_NAME})
  else()
    tornaly_area_name(area)
    set_property(GLOBAL APPEND PROPERTY TORNALY_AREA_SOURCES_${area} ${srcs})
    set_property(GLOBAL APPEND PROPERTY TORNALY_AREA_FIXTURES_${area} ${fixtures})
    set_property(GLOBAL APPEND PROPERTY TORNALY_AREA_LIBS_${area} ${A_LIBS})
    string(REPLACE ";" "," selection "${selection}")
    set(command tornaly_${area}_tests --tornaly_sources=${selection})
  endif()
  # The source folder comes through the environment (SourceDir() in the test
  # support), never as a compiled-in path, which no other clone's cache holds.
  set(env "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8;LC_ALL=C.UTF-8;TORNALY_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  # An entry of a part of the area's program carries the label "part": the
  # test command runs the area's program whole instead (<area>_whole.*), and a
  # developer runs one part by its name.
  set(part)
  if(NOT A_ALONE)
    set(part ";part")
  endif()
  if(A_DB)
    foreach(backend sqlite postgres)
      set(name ${A_NAME}.${backend})
      set(benv "${env};TORNALY_TEST_BACKEND=${backend}")
      set(rest)
      if(A_PARTS)
        string(APPEND benv ";TORNALY_PARTS_DIR=${CMAKE_CURRENT_BINARY_DIR}/${name}.parts")
        set(filters)
        foreach(p ${A_PARTS})
          add_test(NAME ${name}.${p} COMMAND ${command} --gtest_filter=*/${p})
          set_tests_properties(${name}.${p} PROPERTIES ENVIRONMENT "${benv}" LABELS "db;${backend}${part}"
            TIMEOUT ${TORNALY_TEST_TIMEOUT} FIXTURES_SETUP ${name}.parts)
          list(APPEND filters "*/${p}")
        endforeach()
        list(JOIN filters ":" filters)
        set(rest --gtest_filter=-${filters})
        # The rest is told the parts' names: a name the program does not
        # know would run nothing and pass.
        list(JOIN A_PARTS "," names)
        set(restenv "${benv};TORNALY_PARTS=${names}")
      else()
        set(restenv "${benv}")
      endif()
      add_test(NAME ${name} COMMAND ${command} ${rest})
      set_tests_properties(${name} PROPERTIES ENVIRONMENT "${restenv}" LABELS "db;${backend}${part}"
        TIMEOUT ${TORNALY_TEST_TIMEOUT})
      if(A_PARTS)
        set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${name}.parts)
      endif()
    endforeach()
    if(A_SERVER_LOCK)
      set_tests_properties(${A_NAME}.postgres PROPERTIES RESOURCE_LOCK ${A_SERVER_LOCK})
      if(NOT A_ALONE)
        tornaly_area_name(area)
        set_property(GLOBAL APPEND PROPERTY TORNALY_AREA_SERVER_LOCKS_${area} ${A_SERVER_LOCK})
      endif()
    endif()
  else()
    add_test(NAME ${A_NAME} COMMAND ${command})
    set_tests_properties(${A_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${TORNALY_TEST_TIMEOUT})
    if(NOT A_ALONE)
      set_tests_properties(${A_NAME} PROPERTIES LABELS "part")
    endif()
  endif()
endfunction()

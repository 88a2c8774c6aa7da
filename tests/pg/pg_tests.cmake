# The PostgreSQL room: its own tests, and the client and statement tests of the
# embedded engine run once more against a throwaway server (PAYSLIP_TEST_ON_SERVER makes
# their fixtures create server databases). ctest starts the server before these tests
# and stops it after them; a test that cannot reach it fails.
set(shared_db_tests fixed_width_text forward_query keyset_walk master_detail query staged_writes
    sqlite_functions table_password table user_lock)
foreach(name IN LISTS shared_db_tests)
  target_sources(payslip_pg_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/platform/db/${name}_test.cpp)
endforeach()
file(GLOB corpus_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/payroll/sql_corpus*_test.cpp)
target_sources(payslip_pg_tests PRIVATE ${corpus_tests}
               ${CMAKE_CURRENT_SOURCE_DIR}/remote/form_update_remote_database_test.cpp)
target_compile_definitions(payslip_pg_tests PRIVATE PAYSLIP_TEST_ON_SERVER
                           PAYSLIP_CLI_PATH="$<TARGET_FILE:payslip_cli>")

# The server lives in /tmp: the unprivileged user it runs as may not reach the build folder.
string(MD5 build_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${build_hash}" 0 10 build_hash)
set(PAYSLIP_PG_DIR /tmp/payslip-pg-${build_hash})
add_test(NAME pg_server_start
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pg-test-server.sh start ${PAYSLIP_PG_DIR})
add_test(NAME pg_server_stop
         COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/pg-test-server.sh stop ${PAYSLIP_PG_DIR})
set_tests_properties(pg_server_start PROPERTIES FIXTURES_SETUP payslip_pg_server)
set_tests_properties(pg_server_stop PROPERTIES FIXTURES_CLEANUP payslip_pg_server)
# The embedded engine's own step counts and lock files are not the server's.
gtest_discover_tests(payslip_pg_tests DISCOVERY_TIMEOUT 60 TEST_PREFIX "pg."
                     TEST_FILTER "-KeysetWalkTest.DeletingCostsTheSameInASmallAndALargePeriod:KeysetWalkTest.WalkingOneEmployeeCostsTheSameWhateverFollows:UserLockTest.AFileThatCannotBeOpenedIsAnErrorNamingIt:UserLockFile.*"
                     PROPERTIES FIXTURES_REQUIRED payslip_pg_server
                     ENVIRONMENT "PAYSLIP_TEST_PG=postgresql:///postgres?host=${PAYSLIP_PG_DIR}&user=payslip")

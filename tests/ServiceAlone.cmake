# Read by ctest after the test lists of the executables (TEST_INCLUDE_FILES): the background
# service test installs and runs the one real service "CorvaneService" of the shared Wine
# prefix, its pipe and its web server. Every desktop that other tests start and end stops that
# service on exit (Exit (Turn Off), the instance start tests' entry_instance), and every main
# window's proxy connects to its pipe and may switch its web server; a stop that lands while
# the test asks the pipe breaks its read. Those tests touch nothing while no service is
# installed, so the service test runs alone instead of locking them all against each other.
foreach(test IN LISTS test_quarn_install_TESTS)
    if(test MATCHES "^quarn/install/BackgroundService\\.")
        set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()

# Read by ctest after the test lists of the executables (TEST_INCLUDE_FILES): the tests that
# move the real pointer and click through the X server share the one pointer of the display,
# so they take the lock "Pointer". The tooltip tests also need the pointer to rest on their
# own window for seconds, which windows of tests running beside them would cover: they run
# alone.
foreach(test IN LISTS test_quarn_ui_TESTS)
    if(test MATCHES "^quarn/ui/(ToolTipClickTest\\.|ControlBase\\.OneEnterBeforeTheFirstMove|AddonTest\\.ClickingALink)")
        set_tests_properties("${test}" PROPERTIES RESOURCE_LOCK Pointer)
    endif()
    if(test MATCHES "^quarn/ui/ToolTipClickTest\\.")
        set_tests_properties("${test}" PROPERTIES RUN_SERIAL TRUE)
    endif()
endforeach()

// Linked into every test executable (cmake/WineTests.cmake): a test that crashes says
// which case crashed, with the exception and its address, and ends at once with the
// exception's code as its exit code. Without it the system looks for a debugger, and
// one that asks first (Wine's message box "Do you wish to debug it?") would keep the
// test waiting until its time limit.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

LONG WINAPI EndTheTest(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    const testing::TestInfo* running = testing::UnitTest::GetInstance()->current_test_info();
    std::fprintf(stderr, "\ncrashed: exception %08lx at %p in %s.%s\n", record.ExceptionCode,
                 record.ExceptionAddress, running ? running->test_suite_name() : "(no case)",
                 running ? running->name() : "(between cases)");
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), record.ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

const LPTOP_LEVEL_EXCEPTION_FILTER kInstalled = SetUnhandledExceptionFilter(EndTheTest);

} // namespace

// Linked into the test executables of ThreadSanitizer builds only.
//
// QProcess starts children with clone(CLONE_VM | CLONE_VFORK): the child
// shares the parent's memory until it execs. ThreadSanitizer handles clone
// like fork and, because the parent has several threads, switches race
// detection off in the "child" - in memory that is the parent's own, so from
// the first child process on the parent would be checked no more. Dropping
// those two flags turns the call into a plain fork, which the sanitizer
// handles correctly; the child still only prepares and execs.

#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

extern "C" int clone(int (*fn)(void *), void *stack, int flags, void *arg, ...)
{
    using CloneFunction = int (*)(int (*)(void *), void *, int, void *, ...);
    static const auto next = reinterpret_cast<CloneFunction>(dlsym(RTLD_NEXT, "clone"));

    va_list rest;
    va_start(rest, arg);
    pid_t *const parent_tid = va_arg(rest, pid_t *);
    void *const tls = va_arg(rest, void *);
    pid_t *const child_tid = va_arg(rest, pid_t *);
    va_end(rest);

    if ((flags & CLONE_VM) && (flags & CLONE_VFORK) && !(flags & CLONE_THREAD))
        flags &= ~(CLONE_VM | CLONE_VFORK);
    return next(fn, stack, flags, arg, parent_tid, tls, child_tid);
}

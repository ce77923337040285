// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

/*
 * Starts a program under an X server and reports, for its first window:
 * the time from the program's start until the window is mapped, the time
 * until its first pixels reach the server, and, once they have, the CPU
 * time and peak resident memory of the process (it is then ended).
 *
 * The X server is watched directly: a window's first drawing shows up as a
 * Damage event, so no polling interval blurs the figures.
 *
 * With --close-after IDLE_MS the program is not ended at its first pixels:
 * it is left idle that long, then its window is closed the way a window
 * manager closes it (WM_DELETE_WINDOW), and it must end by itself within
 * the timeout. The CPU time and memory then cover the whole run, exit
 * included: the way to count a whole start-up under a profiler.
 *
 * usage: startwatch [--close-after IDLE_MS] TIMEOUT_MS PROGRAM [ARGS...]
 * prints: map_ms paint_ms cpu_ms maxrss_kib
 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec * 1e3 + (double)ts.tv_nsec / 1e6;
}

static double timeval_ms(struct timeval tv)
{
    return (double)tv.tv_sec * 1e3 + (double)tv.tv_usec / 1e3;
}

/* A window may be gone before it is watched; that is no reason to stop. */
static int ignore_x_error(Display *display, XErrorEvent *error)
{
    (void)display;
    (void)error;
    return 0;
}

/* Asks the program to close its window, as a window manager's close button does. */
static void close_window(Display *display, Window window)
{
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

/* Waits until the child ends by itself, at most until `deadline`. */
static int wait_for_exit(pid_t child, double deadline, int *status, struct rusage *usage)
{
    for (;;) {
        const pid_t ended = wait4(child, status, WNOHANG, usage);
        if (ended == child)
            return 1;
        if (ended < 0 || now_ms() >= deadline)
            return 0;
        usleep(10000);
    }
}

int main(int argc, char **argv)
{
    double close_after_ms = -1;
    if (argc >= 3 && strcmp(argv[1], "--close-after") == 0) {
        close_after_ms = atof(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: %s [--close-after IDLE_MS] TIMEOUT_MS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const double timeout_ms = atof(argv[1]);
    Display *display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "startwatch: cannot open the display\n");
        return 2;
    }
    int damage_event, damage_error;
    if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
        fprintf(stderr, "startwatch: the X server has no Damage extension\n");
        return 2;
    }
    XSetErrorHandler(ignore_x_error);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        perror("startwatch: exec");
        _exit(127);
    }

    Window target = None;
    double mapped = -1, painted = -1;
    const int fd = ConnectionNumber(display);
    while (painted < 0) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                /* Watch every new top-level from its creation, before it can draw. */
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == MapNotify && target == None && !event.xmap.override_redirect) {
                target = event.xmap.window;
                mapped = now_ms() - start;
            } else if (event.type == damage_event + XDamageNotify) {
                const XDamageNotifyEvent *damage = (const XDamageNotifyEvent *)&event;
                if (target != None && damage->drawable == target)
                    painted = now_ms() - start;
            }
        }
        if (painted >= 0)
            break;
        const double left = timeout_ms - (now_ms() - start);
        if (left <= 0) {
            fprintf(stderr, "startwatch: no window drawn within %.0f ms\n", timeout_ms);
            kill(child, SIGKILL);
            waitpid(child, NULL, 0);
            return 1;
        }
        struct pollfd pfd = {fd, POLLIN, 0};
        poll(&pfd, 1, (int)(left < 50 ? left : 50));
    }

    int status;
    struct rusage usage;
    if (close_after_ms < 0) {
        kill(child, SIGTERM);
        wait4(child, &status, 0, &usage);
    } else {
        usleep((useconds_t)(close_after_ms * 1000));
        close_window(display, target);
        if (!wait_for_exit(child, start + timeout_ms, &status, &usage)) {
            fprintf(stderr, "startwatch: the program did not end within %.0f ms of its start\n", timeout_ms);
            kill(child, SIGKILL);
            waitpid(child, NULL, 0);
            return 1;
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            fprintf(stderr, "startwatch: the program did not end cleanly when its window was closed\n");
            return 1;
        }
    }
    const double cpu_ms = timeval_ms(usage.ru_utime) + timeval_ms(usage.ru_stime);
    printf("%.2f %.2f %.2f %ld\n", mapped, painted, cpu_ms, usage.ru_maxrss);
    XCloseDisplay(display);
    return 0;
}

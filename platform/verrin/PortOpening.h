#pragma once
// Where opening the service's port stopped, and the Winsock (or system) error it stopped with.
struct PortOpening {
    enum class Step { Done, Socket, Exclusive, Bind, Listen, Mode, Threads };

    Step step = Step::Done;
    int error = 0;

    bool failed() const { return step != Step::Done; }
    static PortOpening done() { return PortOpening(); }
    static PortOpening failedAt(Step step, int error) { return PortOpening{step, error}; }
    // A thread or its window that could not be made, with the system's last error.
    static PortOpening threadsFailed();
};

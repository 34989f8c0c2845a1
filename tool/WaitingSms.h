// The messages that a listing in doubt names and that have not been read with certainty yet
// (CSmsReading): each waits in the modem, neither handled nor deleted, and is read again at
// every poll until a reading is certain, or two readings in doubt show the same message. Noise
// on the line does not repeat itself, so what two readings agree on is what the modem stores.
// The readings in doubt are kept from poll to poll: a message on a line that stays noisy is
// taken as soon as any two of them agree. Free of window code.
#pragma once

#include "SmsListing.h"
#include "SmsReading.h"

#include <cstddef>
#include <vector>

class CWaitingSms {
public:
    // A reading in doubt of the message the listing names so: true when an earlier reading of it
    // showed the same, so that this one's message is the one stored. Else it is kept, with the
    // latest few of the others.
    bool Agrees(const SmsEntry& named, const CSmsReading& reading);
    // Whether the message has just begun to wait (and is to be told so): true once, until it is
    // forgotten.
    bool BeginsToWait(const SmsEntry& named);
    // The message at the index was read, or is no longer there: it waits no more. True when it
    // had been told to wait.
    bool Forget(int index);
    // Of the messages waiting, those a whole listing names as before (its first header naming the
    // index gives the same sender and time) wait on; the others are gone, or other messages now.
    void KeepOnly(const std::vector<NamedSms>& named);

    static const std::size_t kReadingsKept = 4;

private:
    struct Waiting {
        SmsEntry named;
        std::vector<CSmsReading> readings;
        bool bTold = false;
    };
    Waiting& Find(const SmsEntry& named);

    std::vector<Waiting> m_waiting;
};

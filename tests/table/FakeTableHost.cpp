/*
 * Records what the game objects ask for in containers and counters that a test reads afterwards.
 * Messages, events and sounds are written under the mutex, so they may come from a playing thread
 * while the test looks on. DealPause returns without waiting and only counts steps, and that count
 * dates the deal acks.
 */
#include "tests/table/FakeTableHost.h"

#include <algorithm>
#include <stdexcept>

#include "base/LittleEndian.h"

std::uint32_t SentMsg::Word(std::size_t i) const
{
    // Word i needs bytes 4*i to 4*i+3: an 8-byte body has words 0 and 1, and word 2 throws.
    if (4 * i + 4 > body.size())
        throw std::out_of_range("body word");
    return kel::ReadU32LE(body.data() + 4 * i);
}

bool CFakeTableHost::SendGameMsg(const QVMsgFrame& frame)
{
    std::lock_guard<std::mutex> guard(lock);
    SentMsg m;
    m.id = frame.Id();
    m.body.assign(frame.Body(), frame.Body() + frame.BodyLength());
    sent.push_back(m);
    return true;
}

void CFakeTableHost::HoldReading()
{
    std::lock_guard<std::mutex> guard(lock);
    ++suspends;
    events.push_back("suspend");
}

void CFakeTableHost::ReleaseReading()
{
    std::lock_guard<std::mutex> guard(lock);
    ++resumes;
    events.push_back("resume");
}

void CFakeTableHost::PostDealAck(std::int32_t seat)
{
    std::lock_guard<std::mutex> guard(lock);
    // An ack for seat 2 after three deal steps reads "ack2@3".
    events.push_back("ack" + std::to_string(seat) + "@" + std::to_string(dealSteps.load()));
}

bool CFakeTableHost::PlayGameSound(std::int32_t type, std::int32_t id, std::int32_t, std::int32_t)
{
    std::lock_guard<std::mutex> guard(lock);
    sounds.emplace_back(type, id);
    return true;
}

void CFakeTableHost::DealPause(std::uint32_t)
{
    const int step = ++dealSteps;
    // Steps count from 1, so the initial -1 of throwAtStep asks for no failure.
    if (throwAtStep == step)
        throw std::runtime_error("deal step failed");
}

void CFakeTableHost::ShowOperationButton(std::int32_t index, bool show)
{
    if (show)
        buttons.push_back(index);
    else
        buttons.erase(std::remove(buttons.begin(), buttons.end(), index), buttons.end());
}

void CFakeTableHost::ShowClaimOptions(const MeldRecord* opts, std::int32_t count)
{
    options.assign(opts, opts + count);
}

void CFakeTableHost::SendActionAndReset(const QVMsgFrame& frame)
{
    // SendGameMsg takes the mutex itself; holding it here as well would deadlock, as it is not
    // recursive.
    SendGameMsg(frame);
}

std::vector<SentMsg> CFakeTableHost::Sent()
{
    std::lock_guard<std::mutex> guard(lock);
    return sent;
}

bool CFakeTableHost::Shown(std::int32_t button) const
{
    return std::find(buttons.begin(), buttons.end(), button) != buttons.end();
}

#include "sealed_placement.h"

#include <algorithm>

#include "sealed_format.h"

namespace {

constexpr uint32_t kEmptySlot = 0xFFFFFFFFu;  // never an index: M < 2^32 - 1

}  // namespace

bool FixedSamplePositions(const CryptoPrimitives& crypto, uint32_t sampleCount,
                          std::vector<uint32_t>& positions) {
    positions.clear();
    const uint32_t strata = sealed::kFixedPositions;
    if (sampleCount < 2 * strata) {
        return false;
    }
    SealedStream stream(crypto, reinterpret_cast<const unsigned char*>(sealed::kFixedPositionsKey));
    positions.reserve(strata);
    for (uint32_t i = 0; i < strata; ++i) {
        const uint32_t first = static_cast<uint32_t>(uint64_t{i} * sampleCount / strata);
        const uint32_t end = static_cast<uint32_t>(uint64_t{i + 1} * sampleCount / strata);
        uint32_t offset = 0;
        if (!stream.Uniform(end - first - 1, offset)) {
            positions.clear();
            return false;
        }
        positions.push_back(first + offset);
    }
    return true;
}

KeyedSamplePositions::KeyedSamplePositions(SealedStream& stream, uint32_t sampleCount,
                                           const std::vector<uint32_t>& fixed)
    : m_stream(stream),
      m_freeCount(sampleCount - static_cast<uint32_t>(fixed.size())),
      m_keys(64, kEmptySlot),
      m_values(64) {
    m_fixedLessRank.reserve(fixed.size());
    for (size_t k = 0; k < fixed.size(); ++k) {
        m_fixedLessRank.push_back(fixed[k] - static_cast<uint32_t>(k));
    }
}

size_t KeyedSamplePositions::Slot(uint32_t index) const {
    const size_t mask = m_keys.size() - 1;
    size_t slot = static_cast<size_t>((uint64_t{index} * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (m_keys[slot] != kEmptySlot && m_keys[slot] != index) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

uint32_t KeyedSamplePositions::Entry(uint32_t index) const {
    const size_t slot = Slot(index);
    return m_keys[slot] == kEmptySlot ? index : m_values[slot];
}

void KeyedSamplePositions::SetEntry(uint32_t index, uint32_t value) {
    size_t slot = Slot(index);
    if (m_keys[slot] == kEmptySlot) {
        if (2 * (m_stored + 1) > m_keys.size()) {
            // Keep the table at most half full: twice the size, every entry
            // placed again.
            std::vector<uint32_t> keys(2 * m_keys.size(), kEmptySlot);
            std::vector<uint32_t> values(keys.size());
            keys.swap(m_keys);
            values.swap(m_values);
            for (size_t i = 0; i < keys.size(); ++i) {
                if (keys[i] != kEmptySlot) {
                    const size_t to = Slot(keys[i]);
                    m_keys[to] = keys[i];
                    m_values[to] = values[i];
                }
            }
            slot = Slot(index);
        }
        m_keys[slot] = index;
        ++m_stored;
    }
    m_values[slot] = value;
}

uint32_t KeyedSamplePositions::FreeToSample(uint32_t freeIndex) const {
    // The free sample number r is r plus the number of fixed positions at or
    // below it; fixed[k] - k counts the free samples before fixed[k].
    const size_t fixedBelow = static_cast<size_t>(
        std::upper_bound(m_fixedLessRank.begin(), m_fixedLessRank.end(), freeIndex) -
        m_fixedLessRank.begin());
    return freeIndex + static_cast<uint32_t>(fixedBelow);
}

bool KeyedSamplePositions::Next(uint32_t& sample) {
    if (m_step >= m_freeCount) {
        return false;
    }
    uint32_t offset = 0;
    if (!m_stream.Uniform(m_freeCount - m_step, offset)) {
        return false;
    }
    const uint32_t r = m_step + offset;
    const uint32_t chosen = Entry(r);
    if (r != m_step) {
        // Entry j is never read again, so only entry r needs its new value.
        SetEntry(r, Entry(m_step));
    }
    ++m_step;
    sample = FreeToSample(chosen);
    return true;
}

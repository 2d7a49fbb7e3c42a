// Three textbook detectors of hidden bits in pixel samples, written from
// their published descriptions, for measuring how visible a hidden message
// is. Each gives a score that grows with the evidence of embedding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A picture as rows of interleaved colour samples (3 per pixel), in the
// order a bitmap stores them.
struct SamplePicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<unsigned char> samples;  // height * width * 3

    unsigned char At(uint32_t row, uint32_t x, uint32_t channel) const {
        return samples[(size_t{row} * width + x) * 3 + channel];
    }
};

// Sample pair analysis (S. Dumitrescu, X. Wu, Z. Wang, "Detection of LSB
// steganography via sample pair analysis", IEEE Trans. Signal Processing
// 51(7), 2003): the estimated share of samples that carry message bits,
// from horizontally adjacent samples of each colour.
double SamplePairEstimate(const SamplePicture& picture);

// RS analysis (J. Fridrich, M. Goljan, R. Du, "Reliable detection of LSB
// steganography in color and grayscale images", ACM Workshop on Multimedia
// and Security, 2001): the estimated share of samples that carry message
// bits, from groups of 4 horizontally adjacent samples of each colour with
// the mask 0110.
double RsEstimate(const SamplePicture& picture);

// The chi-square attack (A. Westfeld, A. Pfitzmann, "Attacks on
// steganographic systems", Information Hiding 1999): the probability of
// embedding, 1 - F(chi^2) over the pairs of values 2k, 2k+1, computed for
// the first 1%, 2%, ..., 100% of the samples in storage order; the score is
// its mean over those 100 prefixes (the share of the picture that looks
// embedded).
double ChiSquareScore(const SamplePicture& picture);

// The area under the ROC curve: the probability that a stego score exceeds
// a cover score (ties count half).
double AreaUnderCurve(const std::vector<double>& covers, const std::vector<double>& stegos);

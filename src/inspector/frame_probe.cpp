// SPDX-License-Identifier: GPL-3.0-or-later
#include "inspector/frame_probe.h"

#include "inspector/frame_image.h"
#include "fog/fog_factor.h"
#include "fog/projection.h"

namespace inspector {

// The clock must run before the first Due or Read, as both take their time from it.
FrameProbe::FrameProbe() {
    clock_.start();
}

void FrameProbe::Aim(int x, int y, int side) {
    x_ = x;
    y_ = y;
    side_ = side;
}

void FrameProbe::Reset() {
    pacing_.Renew();
}

bool FrameProbe::Due(bool held) const {
    return pacing_.Due(clock_.elapsed(), held);
}

fog::ProbeSample FrameProbe::Read(std::int32_t angle, const fog::FogState& applied,
                                  const fog::FogExtras& extras) {
    const fog::DistanceMode mode = extras.distanceMode;
    ++reads_;
    // Tells the pacing when this read happened, on the same clock that Due asks with.
    pacing_.Read(clock_.elapsed());
    fog::ProbeSample sample;
    const fog::EyeVector ray = fog::EyeRayThroughPixel(x_, y_, side_, side_);
    sample.eyeDistance = fog::EyeDistanceOfDepth(ReadDepth(x_, y_));
    // Without an eye distance, distances and f stay as the sample was made; colour, hit, blend and
    // prediction are still filled in.
    if (sample.eyeDistance) {
        // The ray has z = -1: the point seen is the eye distance along it.
        const double t = *sample.eyeDistance;
        // With t = 5 and a ray of (0.2, 0, -1) the point is (1, 0, -5): 5 from the eye's plane,
        // about 5.1 from the eye.
        sample.distances = fog::DistancesAt(applied, mode, {t * ray.x, t * ray.y, -t});
        sample.f = sample.distances->UsedF();
    }
    sample.read = ReadPixel(x_, y_);
    // The face comes from angle, ray and extras, not from the depth just read, so the prediction
    // stays independent of the frame it is compared with.
    sample.hit = fog::PickFace(angle, ray, extras);
    sample.blend = fog::BlendAt(applied, sample.hit, mode, ray);
    sample.predicted = fog::PredictedColor(applied, sample.hit, mode, ray);
    return sample;
}

} // namespace inspector

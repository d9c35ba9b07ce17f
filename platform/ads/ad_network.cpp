#include "platform/ads/ad_network.h"

namespace sidethink {

const std::string& AdHandle::adUnitId() const
{
    static const std::string none;
    return m_advert ? m_advert->adUnitId() : none;
}

}

// The silent flag of the running operation, one per process. Each operation
// sets it from its silent argument and it keeps that value afterwards.
#pragma once

namespace NODX220::SmidgetsImport {

class VOdxSmidgetsSilent {
public:
    static VOdxSmidgetsSilent& GetInstance();
    static void DeleteInstance();

    virtual ~VOdxSmidgetsSilent();
    virtual bool IsSilent() const;
    virtual void SetSilent(bool const& p_silent);

private:
    VOdxSmidgetsSilent() = default;

    bool mbSilent = false;
};

}  // namespace NODX220::SmidgetsImport

<?xml version="1.0" encoding="UTF-8"?>

<Tarrowind product="Morvane v2" version="2.1.0">
  <Wrapper>
  <Parameters>
    <PARAM id="Mix" value="1"/>
  </Parameters>
  </Wrapper>
</Tarrowind>
